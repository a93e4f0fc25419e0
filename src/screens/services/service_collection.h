#pragma once

#include "widgets/pull_refresh_area.h"

#include <QList>

#include <functional>

class QTimer;

namespace orvo {

// The services of one page as a grid of equal tiles or as a list of cards, inside an area that
// can be pulled to refresh. An entry is built only when it comes near the visible part: a page
// of fifty costs what the dozen entries on screen cost, and the rest follow as the user scrolls.
// What is in view is built at once; what is only near it is built one entry per turn of the
// event loop, after the frame, so neither the first paint nor a scroll step waits for it.
class ServiceCollection : public PullRefreshArea {
    Q_OBJECT

public:
    enum class Mode { Grid, List };
    using Factory = std::function<QWidget *(int index)>;

    static constexpr int kMaxTileWidth = 340;
    static constexpr int kSpacing = 10;
    static constexpr qreal kTileRatio = 1.9;
    static constexpr int kListSpacing = 8;
    // How far beyond the visible part entries are built ahead of time.
    static constexpr int kBuildAhead = 250;

    explicit ServiceCollection(QWidget *parent = nullptr);

    // Replaces every entry: `count` entries built by `build` when needed, the view at the top.
    // In the list, `footer` (owned from now on, may be null) is one more entry after the last.
    void setEntries(Mode mode, int padding, int count, Factory build, QWidget *footer = nullptr);

    Mode mode() const { return _mode; }
    int count() const { return int(_entries.size()); }
    // The entries built so far.
    int builtCount() const;
    QWidget *entry(int index) const { return _entries.value(index); }

    // Columns and tile size of the grid for a width.
    struct GridGeometry {
        int columns;
        qreal tileWidth;
        qreal tileHeight;
    };
    static GridGeometry gridFor(int width, int padding);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _clear();
    // Places what is built and builds what has come into view, and what has come near it while
    // `_aheadBudget` allows.
    void _update();
    void _buildAhead();
    // Whether an entry from `top` to `bottom` on the canvas may be built now: always when it is
    // in view, within the budget when it is only near it.
    bool _mayBuild(int top, int bottom);
    void _updateGrid();
    void _updateList();
    int _entryHeight(QWidget *entry, int width) const;

    Mode _mode = Mode::Grid;
    int _padding = 0;
    Factory _build;
    QList<QWidget *> _entries;
    // The list's cards inside their entrance wrappers, measured on every width change.
    QList<QWidget *> _cards;
    // Of the list's built entries, in order (the list is built from the top down).
    QList<int> _heights;
    QWidget *_footer = nullptr;
    QWidget *_canvas;
    // Resizing the canvas moves the scroll bar, which asks for another update from inside one.
    bool _updating = false;
    bool _again = false;
    QTimer *_ahead;
    int _aheadBudget = 0;
    bool _aheadWaiting = false;
};

} // namespace orvo
