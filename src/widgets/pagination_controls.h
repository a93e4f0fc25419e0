#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace orvo {

class IconButton;

// Previous and next buttons around the page numbers (or "2 / 5"). It keeps no page of its own:
// the caller passes the new page back in. With one page or none it takes no space.
class PaginationControls : public QWidget {
    Q_OBJECT

public:
    PaginationControls(int current, int total, std::function<void(int)> onPageChanged,
                       bool compact = false, QWidget *parent = nullptr);

    void setPage(int current, int total);

    IconButton *previousButton() const { return _previous; }
    IconButton *nextButton() const { return _next; }
    // The page numbers offered as buttons, or the "current / total" text: what the controls
    // hold now, empty for the part they do not show.
    QList<int> pageButtons() const;
    QString indicatorText() const;

private:
    void _rebuild();

    int _current;
    int _total;
    std::function<void(int)> _onPageChanged;
    bool _compact;
    IconButton *_previous;
    IconButton *_next;
    QWidget *_indicator = nullptr;
    QHBoxLayout *_row;
};

} // namespace orvo
