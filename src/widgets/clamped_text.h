#pragma once

#include "config/terminal_palette.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_widget.h"

#include <QWidget>

namespace orvo {

// Text wrapped onto at most a given number of lines, the last one cut with an ellipsis, in a kit
// font and a palette colour read when it paints. Its height follows its width.
class ClampedText : public KitWidget {
    Q_OBJECT

public:
    using Role = QRgb TerminalPalette::*;

    ClampedText(const QString &text, const KitFont &font, int maxLines, Role color,
                Qt::Alignment alignment = Qt::AlignLeft, QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return _text; }
    // Figures one width each; single-line texts only (amounts).
    void setTabular(bool tabular);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The lines shown at a width, the last one already cut. Layouts ask for the same width
    // many times and every paint needs them: the last answer is kept.
    const QStringList &_lines(qreal width) const;
    QStringList _breakLines(qreal width) const;

    QString _text;
    KitFont _font;
    int _maxLines;
    Role _color;
    Qt::Alignment _alignment;
    bool _tabular = false;
    mutable QStringList _shownLines;
    mutable qreal _shownWidth = -1;
    mutable QFont _shownFont;
};

} // namespace orvo
