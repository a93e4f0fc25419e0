#pragma once

#include "config/terminal_palette.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_widget.h"

#include <QWidget>

namespace orvo {

// Text in a kit font and a palette colour read when it paints, wrapped at word boundaries and
// anywhere inside a word wider than the room. With a clamp it shows at most that many lines, the
// last one cut with an ellipsis. Without one it takes every line it needs and asks for the height
// of all of them, so none of the text is ever cut. Its height follows its width; the contents
// margins are kept around the text.
class ClampedText : public KitWidget {
    Q_OBJECT

public:
    using Role = QRgb TerminalPalette::*;

    // As many lines as the text takes.
    static constexpr int kNoClamp = 0;

    ClampedText(const QString &text, const KitFont &font, int maxLines, Role color,
                Qt::Alignment alignment = Qt::AlignLeft, QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return _text; }
    // Figures one width each; single-line texts only (amounts).
    void setTabular(bool tabular);
    // The distance between lines as a multiple of the font size.
    void setLineHeight(qreal lineHeight);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool _clamped() const { return _maxLines != kNoClamp; }
    qreal _lineStep() const;
    // The room for the text inside the contents margins of a widget width.
    qreal _textWidth(int width) const;
    // The text's width on one line, margins included.
    int _naturalWidth() const;
    // The width a layout gave it, or the text's own width on one line before any layout did.
    int _laidOutWidth() const;
    // The lines shown in a room, the last one already cut. Layouts ask for the same width
    // many times and every paint needs them: the last answer is kept.
    const QStringList &_lines(qreal width) const;
    QStringList _breakLines(qreal width) const;

    QString _text;
    KitFont _font;
    int _maxLines;
    Role _color;
    Qt::Alignment _alignment;
    qreal _lineHeight = 1.3;
    bool _tabular = false;
    mutable QStringList _shownLines;
    mutable qreal _shownWidth = -1;
    mutable QFont _shownFont;
    // Unclamped text: the line count the minimum height was last given for. A resize that
    // changes it asks the layout again, so a window sized from minimum sizes (a dialog) grows
    // with the text.
    mutable qsizetype _hintedLines = -1;
};

} // namespace orvo
