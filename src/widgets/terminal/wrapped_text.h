#pragma once

#include "config/terminal_palette.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_widget.h"

#include <QWidget>

namespace orvo {

// Text in a kit font and a palette colour, wrapped onto as many lines as it needs: at word
// boundaries, and anywhere inside a word wider than the room. Its height follows its width, so
// none of the text is ever cut. The contents margins are kept around the text.
class WrappedText : public KitWidget {
    Q_OBJECT

public:
    using Role = QRgb TerminalPalette::*;

    WrappedText(const KitFont &font, qreal lineHeight, Role color, QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return _text; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The number of lines the text takes at a widget width.
    int _lineCount(int width) const;
    qreal _lineStep() const;
    int _textWidth(int width) const;
    // The text's width on one line, margins included.
    int _naturalWidth() const;
    // The width a layout gave it, or the text's own width on one line before any layout did.
    int _laidOutWidth() const;

    QString _text;
    KitFont _font;
    qreal _lineHeight;
    Role _color;
    // The line count the minimum height was last given for; a resize that changes it asks the
    // layout again, so a window sized from minimum sizes (a dialog) grows with the text.
    mutable int _hintedLines = -1;
};

} // namespace orvo
