/*
 * Fills an area with faint horizontal lines by tiling one small pixmap. paintLines is static, so
 * other painters can lay the same pattern over their own area; the widget's paintEvent just passes
 * its full rectangle.
 */
#include "widgets/terminal/terminal_scanline.h"

#include "widgets/terminal/kit_style.h"

#include <QPainter>
#include <QPixmap>

namespace orvo {
namespace {

// One band as a tile, so any area is filled in one call.
const QPixmap &band() {
    // Built on the first call and then shared, so painting must not start before the application
    // object exists, as QPixmap requires.
    static const QPixmap tile = [] {
        QImage image(16, kit::kScanlinePitch, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // Only the last row is coloured; with a pitch of 4 that is row 3.
        p.fillRect(0, kit::kScanlinePitch - 1, 16, 1, QColor::fromRgba(kit::kScanlineColor));
        p.end();
        return QPixmap::fromImage(image);
    }();
    return tile;
}

} // namespace

TerminalScanline::TerminalScanline(QWidget *parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TerminalScanline::paintLines(QPainter &painter, const QRect &area) {
    painter.save();
    // Starts the pattern at the area's own top: with a pitch of 4, an area at y = 10 gets its
    // lines at 13, 17 and so on. Without this the tiles would align to the painter's origin.
    painter.setBrushOrigin(area.topLeft());
    painter.fillRect(area, QBrush(band()));
    painter.restore();
}

void TerminalScanline::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintLines(p, rect());
}

} // namespace orvo
