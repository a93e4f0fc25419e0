/*
 * Paints a square tile that shows initials until a picture is there, then the picture cropped to
 * fill the rounded shape. The constructor takes the picture from the loader's cache or asks for it
 * and waits for the loader's signals; both ways end in _takeImage. Painting keeps a scaled copy in
 * _scaled and makes it again when the picture or the screen's pixel ratio changes.
 */
#include "widgets/terminal/terminal_svc_logo.h"

#include "config/terminal_style.h"
#include "platform/network_image_loader.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/initials.h"

#include <QPainter>
#include <QPainterPath>

namespace orvo {
namespace {

// Returns a reference that the tile keeps in _st, so the styles must outlive every tile. Md leaves
// the switch and shares the last return.
const kit::SvcLogoStyle &styleFor(TerminalSvcLogoSize size) {
    switch (size) {
    case TerminalSvcLogoSize::Sm:
        return kit::kLogoSm;
    case TerminalSvcLogoSize::Lg:
        return kit::kLogoLg;
    case TerminalSvcLogoSize::Xl:
        return kit::kLogoXl;
    case TerminalSvcLogoSize::Md:
        break;
    }
    return kit::kLogoMd;
}

} // namespace

TerminalSvcLogo::TerminalSvcLogo(const QString &imageUrl, const QString &name,
                                 TerminalSvcLogoSize size, QWidget *parent)
    : KitWidget(parent)
    , _st(styleFor(size))
    , _initials(initialsFor(name))
    , _font(FontSlot::Mono, _st.initialsSize, 700, 0.5) {
    setFixedSize(_st.side, _st.side);
    const QString address = imageUrl.trimmed();
    if (address.isEmpty()) return;
    _url = QUrl(address);
    auto &loader = NetworkImageLoader::instance();
    // An empty or unloadable address ends here with _loading still false, so the initials stay.
    if (!NetworkImageLoader::isLoadable(_url)) return;
    if (loader.cached(_url)) {
        _takeImage();
        return;
    }
    _loading = true;
    // Connected before the request, so an answer given during that call is not missed. The loader
    // is shared and its signals carry the address, hence the comparison with _url.
    connect(&loader, &NetworkImageLoader::loaded, this, [this](const QUrl &url) {
        if (url == _url) _takeImage();
    });
    connect(&loader, &NetworkImageLoader::failed, this, [this](const QUrl &url) {
        if (url != _url) return;
        _loading = false;
        update();
    });
    loader.request(_url);
}

void TerminalSvcLogo::_takeImage() {
    _loading = false;
    // If the cache has no picture after all, the null image keeps the initials on show.
    _image = NetworkImageLoader::instance().cached(_url).value_or(QImage());
    _scaled = QPixmap();
    update();
}

void TerminalSvcLogo::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = kit::framePath(rect(), {.radius = _st.radius});
    p.fillPath(shape, QColor::fromRgba(pal.surfaceRaised));

    if (!_image.isNull()) {
        const qreal dpr = devicePixelRatioF();
        if (_scaled.isNull() || _scaled.devicePixelRatio() != dpr) {
            // Scaling is done in device pixels. A side of 32 at ratio 2 gives a 64 by 64 target; a
            // 200 by 100 picture is scaled to 128 by 64, and the copy starts at x 32 to keep the
            // middle.
            const QSize target = size() * dpr;
            const QImage cover =
                _image.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            _scaled = QPixmap::fromImage(cover.copy((cover.width() - target.width()) / 2,
                                                    (cover.height() - target.height()) / 2,
                                                    target.width(), target.height()));
            _scaled.setDevicePixelRatio(dpr);
        }
        // The clip is undone before the outline is drawn, since half of that line's width lies
        // outside the shape and would be cut off.
        p.save();
        p.setClipPath(shape);
        p.drawPixmap(0, 0, _scaled);
        p.restore();
    } else {
        p.setFont(_font.font());
        p.setPen(QColor::fromRgba(pal.text));
        p.drawText(rect(), Qt::AlignCenter, _initials);
    }
    p.setPen(QPen(QColor::fromRgba(pal.line), kit::kBorder));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

} // namespace orvo
