/*
 * Draws one named icon in a fixed square; the name and colour role are only stored, and the colour
 * is looked up from the current style at each paint.
 */
#include "widgets/glyph_icon.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>

namespace orvo {

GlyphIcon::GlyphIcon(const QString &name, int size, Role color, QWidget *parent)
    : KitWidget(parent)
    , _name(name)
    , _color(color) {
    setFixedSize(size, size);
    // Mouse events go to whatever lies beneath, so an icon laid over a clickable widget does not
    // swallow its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphIcon::setName(const QString &name) {
    if (name == _name) return;
    _name = name;
    update();
}

void GlyphIcon::paintEvent(QPaintEvent *) {
    const TerminalStyle &style = TerminalStyle::of(this);
    const QColor color = _color ? TerminalPalette::c(style.palette().*_color)
                                : AccentInk::on(style, style.palette().surface, InkSize::Large);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    MaterialIcon::paint(p, QRectF(rect()), _name, color);
}

} // namespace orvo
