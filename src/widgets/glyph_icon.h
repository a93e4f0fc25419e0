#pragma once

#include "config/terminal_palette.h"
#include "widgets/terminal/kit_widget.h"

#include <QWidget>

namespace orvo {

// One Material icon in a palette colour, or in the accent colour, read when it paints.
class GlyphIcon : public KitWidget {
    Q_OBJECT

public:
    using Role = QRgb TerminalPalette::*;

    // No role means the accent colour.
    GlyphIcon(const QString &name, int size, Role color = nullptr, QWidget *parent = nullptr);

    void setName(const QString &name);
    const QString &name() const { return _name; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _name;
    Role _color;
};

} // namespace orvo
