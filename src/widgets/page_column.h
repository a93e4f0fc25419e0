#pragma once

#include <QScrollArea>

namespace orvo {

struct PageColumnStyle {
    int maxWide;                     // the widest the column gets on wide windows
    int maxNarrow = QWIDGETSIZE_MAX; // and on narrow ones
    int sidesWide = 1;               // padding at the sides on wide windows, in content paddings
    int verticalWide = -1;           // padding above and below; -1: the content padding
    int verticalNarrow = -1;
    Qt::Alignment vertical = Qt::AlignTop; // where a column shorter than the page stands
};

// A vertical scroll area holding one column, centred across it and padded by the content padding
// (or what the style gives), as wide as the room allows up to the style's maximum.
class PageColumn : public QScrollArea {
    Q_OBJECT

public:
    PageColumn(QWidget *column, const PageColumnStyle &style, QWidget *parent = nullptr);

    QWidget *column() const { return _column; }
    // Fits the column to the current window; returns whether the layout is the wide one.
    bool fit();

protected:
    bool viewportEvent(QEvent *event) override;

private:
    QWidget *_column;
    PageColumnStyle _st;
};

// A holder that centres column across its width: the column grows up to its own maximum width and
// what that leaves goes to the two sides alike. For bodies rebuilt on every change.
QWidget *centredColumn(QWidget *column);

} // namespace orvo
