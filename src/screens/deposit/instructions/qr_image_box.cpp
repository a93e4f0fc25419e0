/*
 * Shows a payment QR code fetched from the network in a white box of fixed size. The constructor
 * starts the one request, and its outcome goes through _settle(), which records the phase, hides
 * the spinner and repaints. paintEvent() then draws according to the phase.
 */
#include "screens/deposit/instructions/qr_image_box.h"

#include "config/terminal_style.h"
#include "platform/network_image_loader.h"
#include "utils/link_policy.h"
#include "widgets/spinner.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>

namespace orvo {
namespace {

constexpr int kPadding = 10;
constexpr int kSide = 240;
constexpr int kSpinner = 32;
constexpr int kPlaceholderIcon = 64;

} // namespace

QrImageBox::QrImageBox(const QString &address, QWidget *parent)
    : KitWidget(parent)
    , _url(address)
    , _spinner(new Spinner(kSpinner, 2, this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The size must be fixed before the spinner is placed, as the next line centres it by width()
    // and height(): the box is 240 + 2 * 10 = 260 wide, so the spinner goes to (260 - 32) / 2 =
    // 114.
    setFixedSize(sizeHint());
    _spinner->move((width() - kSpinner) / 2, (height() - kSpinner) / 2);
    // Any other kind of address goes straight to the placeholder, without a request.
    if (!isWebAddress(_url)) {
        _settle(Phase::Failed);
        return;
    }
    // Never from a cache: a panel may draw a new code at the same address, and a stale one
    // would be paid to the wrong reference.
    NetworkImageLoader::instance().fetchFresh(_url, this, [this](std::optional<QImage> image) {
        if (!image) {
            _settle(Phase::Failed);
            return;
        }
        // Stored before the phase changes, so a paint in the Shown phase finds the image.
        _image = std::move(*image);
        _settle(Phase::Shown);
    });
}

QSize QrImageBox::sizeHint() const {
    return {kSide + 2 * kPadding, kSide + 2 * kPadding};
}

// Ends the loading with either result; nothing here returns to Loading.
void QrImageBox::_settle(Phase phase) {
    _phase = phase;
    _spinner->hide();
    update();
}

void QrImageBox::paintEvent(QPaintEvent *) {
    const TerminalPalette &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    // White in every theme, because scanners expect dark modules on a light ground.
    kit::paintFrame(p, QRectF(rect()), Qt::white, TerminalPalette::c(pal.line), kit::kCardFrame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(kPadding, kPadding, kSide, kSide);
    if (_phase == Phase::Shown) {
        // Scaled to fit with its proportions kept, then centred: a 300 x 150 image becomes 240 x
        // 120 and is drawn at (10, 70).
        QSizeF fitted = QSizeF(_image.size()).scaled(area.size(), Qt::KeepAspectRatio);
        const QRectF target(area.center().x() - fitted.width() / 2,
                            area.center().y() - fitted.height() / 2, fitted.width(),
                            fitted.height());
        p.drawImage(target, _image);
    } else if (_phase == Phase::Failed) {
        const QRectF icon(area.center().x() - kPlaceholderIcon / 2.0,
                          area.center().y() - kPlaceholderIcon / 2.0, kPlaceholderIcon,
                          kPlaceholderIcon);
        MaterialIcon::paint(p, icon, QStringLiteral("qr_code_2"),
                            TerminalPalette::c(pal.textMuted));
    }
}

} // namespace orvo
