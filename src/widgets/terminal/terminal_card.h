#pragma once

#include "config/terminal_palette.h"
#include "widgets/terminal/kit_widget.h"

#include <QColor>
#include <QMargins>
#include <QPainterPath>
#include <QWidget>

#include <optional>

namespace orvo {

struct TerminalCardOptions {
    QMargins padding = {};
    bool brackets = false;
    bool scanline = false;
    bool dashed = false;
    std::optional<QColor> fill = {};   // default: surface
    std::optional<QColor> border = {}; // default: line, or lineStrong when dashed
    // A palette colour for the border instead, read when painting so it follows a theme change.
    QRgb TerminalPalette::*borderRole = nullptr;
};

// The kit's card: a rounded panel with a solid or dashed border, optional scan lines over its
// content and optional corner marks.
class TerminalCard : public KitWidget {
    Q_OBJECT

public:
    explicit TerminalCard(QWidget *content, TerminalCardOptions options = {},
                          QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor _border() const;

    TerminalCardOptions _options;
    QPainterPath _shape;
    QPainterPath _dashes;
};

} // namespace orvo
