/*
 * Wraps one content widget in a rounded panel and paints the fill and border behind it, with
 * overlays added only when the options ask for them. resizeEvent caches the outline and the dashes
 * for the current size; painting reuses them instead of rebuilding them. Qt delivers a resize
 * before the first paint, so both paths are ready by then.
 */
#include "widgets/terminal/terminal_card.h"

#include "config/terminal_style.h"
#include "widgets/terminal/dashed_outline.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/overlay_painter.h"
#include "widgets/terminal/terminal_bracket_corners.h"
#include "widgets/terminal/terminal_scanline.h"

#include <QPainter>
#include <QVBoxLayout>

namespace orvo {

TerminalCard::TerminalCard(QWidget *content, TerminalCardOptions options, QWidget *parent)
    : KitWidget(parent)
    , _options(options) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(options.padding);
    layout->setSpacing(0);
    if (content) layout->addWidget(content);
    if (options.scanline) {
        new OverlayPainter(this, [this](QPainter &p, const QRect &area) {
            p.setRenderHint(QPainter::Antialiasing);
            // Keeps the lines inside the rounded corners. The lambda reads _shape through this
            // when it runs, so it uses the outline of the latest resize.
            p.setClipPath(_shape);
            TerminalScanline::paintLines(p, area);
        });
    }
    if (options.brackets) {
        new OverlayPainter(this, [](QPainter &p, const QRect &area) {
            TerminalBracketCorners::paintMarks(
                p, area, QColor::fromRgba(TerminalStyle::instance().accent().color));
        });
    }
}

void TerminalCard::resizeEvent(QResizeEvent *) {
    _shape = QPainterPath();
    _shape.addRoundedRect(QRectF(rect()), kit::kRadius, kit::kRadius);
    // Left empty for a solid border, which paintEvent draws without it.
    _dashes = _options.dashed ? DashedOutline::dashes(kit::frameRect(rect(), kit::kCardFrame))
                              : QPainterPath();
}

// A palette role wins over a fixed colour, and a fixed colour wins over the default.
QColor TerminalCard::_border() const {
    const auto &pal = TerminalStyle::of(this).palette();
    if (_options.borderRole) return QColor::fromRgba(pal.*_options.borderRole);
    return _options.border.value_or(QColor::fromRgba(_options.dashed ? pal.lineStrong : pal.line));
}

void TerminalCard::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(_shape, _options.fill.value_or(QColor::fromRgba(pal.surface)));
    if (_options.dashed) {
        // The path already holds the separate dashes, so the pen is solid; flat caps keep each
        // dash from growing at its ends.
        p.strokePath(_dashes, QPen(_border(), kit::kBorder, Qt::SolidLine, Qt::FlatCap));
        return;
    }
    // No brush, because fillPath has already laid the fill.
    kit::paintFrame(p, rect(), Qt::NoBrush, _border(), kit::kCardFrame);
}

} // namespace orvo
