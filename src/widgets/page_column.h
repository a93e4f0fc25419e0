#pragma once

#include <QScrollArea>

namespace orvo {

// A vertical scroll area holding one column, padded by the content padding on every side and
// centred: the whole width on narrow windows, at most maxDesktopWidth on wide ones. A short column
// stands at the top, or in the middle with Qt::AlignVCenter.
class PageColumn : public QScrollArea {
    Q_OBJECT

public:
    PageColumn(QWidget *column, int maxDesktopWidth, Qt::Alignment vertical = Qt::AlignTop,
               QWidget *parent = nullptr);

    QWidget *column() const { return _column; }
    // Fits the column to the current window; returns whether the layout is the wide one.
    bool fit();

protected:
    bool viewportEvent(QEvent *event) override;

private:
    QWidget *_column;
    int _maxDesktopWidth;
};

// A holder that centres column across its width: the column grows up to its own maximum width and
// what that leaves goes to the two sides alike. For bodies rebuilt on every change.
QWidget *centredColumn(QWidget *column);

} // namespace orvo
