/*
 * Lays out entries that a factory creates on demand, as equal tiles or as a column of cards.
 * setEntries() stores the factory with one null slot per entry. Resizing, scrolling and the zero
 * timer then lead to _update(), which places what exists and asks _mayBuild() about the rest. An
 * entry in view is built in that same pass, while one that is merely near sets _aheadWaiting and
 * so starts the timer for another round. The grid derives a position from the index alone, but the
 * list has to build from the top because an offset depends on the heights above it.
 */
#include "screens/services/service_collection.h"

#include "widgets/animated_list_item.h"
#include "widgets/terminal/kit_widget.h"

#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <limits>

namespace orvo {
namespace {

// What an entry of the list not built yet is assumed to take before anything is known.
constexpr int kGuessedHeight = 120;

} // namespace

ServiceCollection::ServiceCollection(QWidget *parent)
    : PullRefreshArea(parent)
    , _canvas(new QWidget)
    , _ahead(new QTimer(this)) {
    // Fires once when control is back in the event loop. _update() starts it again while a nearby
    // entry is still waiting, so the chain ends by itself.
    _ahead->setSingleShot(true);
    _ahead->setInterval(0);
    connect(_ahead, &QTimer::timeout, this, &ServiceCollection::_buildAhead);
    _canvas->setAutoFillBackground(false);
    setWidget(_canvas);
    viewport()->setAutoFillBackground(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ServiceCollection::_update);
}

ServiceCollection::GridGeometry ServiceCollection::gridFor(int width, int padding) {
    // With width 1000 and padding 16, usable is 968, 978 / 350 rounds up to 3 columns, and a tile
    // is (968 - 20) / 3 = 316 wide and about 166 tall. The lower bound of 1 keeps the width
    // positive when the padding exceeds the view.
    const qreal usable = qMax(1, width - 2 * padding);
    // As few columns as keep every tile within its maximum width, gaps included.
    const int columns = qMax(1, int(std::ceil((usable + kSpacing) / (kMaxTileWidth + kSpacing))));
    const qreal tile = (usable - kSpacing * (columns - 1)) / columns;
    return {columns, tile, tile / kTileRatio};
}

void ServiceCollection::setEntries(Mode mode, int padding, int count, Factory build,
                                   QWidget *footer) {
    _clear();
    _mode = mode;
    _padding = padding;
    _build = std::move(build);
    // A null slot means "not built yet"; a negative count becomes an empty collection.
    _entries = QList<QWidget *>(qMax(0, count), nullptr);
    _footer = footer;
    if (_footer) {
        _footer->setParent(_canvas);
        _footer->hide();
    }
    // Leaving a scrolled position already runs _update() through valueChanged, so the factory,
    // slots and footer must be in place by now. The call below covers a bar that was at 0 and
    // emits nothing.
    verticalScrollBar()->setValue(0);
    _update();
}

void ServiceCollection::_clear() {
    for (QWidget *entry : std::as_const(_entries))
        KitWidget::retire(entry);
    _entries.clear();
    _cards.clear();
    _heights.clear();
    KitWidget::retire(_footer);
    _footer = nullptr;
}

int ServiceCollection::builtCount() const {
    int built = 0;
    for (QWidget *entry : _entries)
        if (entry) ++built;
    return built;
}

void ServiceCollection::resizeEvent(QResizeEvent *event) {
    PullRefreshArea::resizeEvent(event);
    _update();
}

void ServiceCollection::_buildAhead() {
    _aheadBudget = 1;
    _update();
    _aheadBudget = 0;
}

bool ServiceCollection::_mayBuild(int top, int bottom) {
    const int viewTop = verticalScrollBar()->value();
    const int viewBottom = viewTop + viewport()->height();
    if (bottom >= viewTop && top <= viewBottom) return true;
    // With the view from 400 to 1000, an entry starting at 1200 counts as near, while one starting
    // at 1300 is refused without asking for another round.
    if (bottom < viewTop - kBuildAhead || top > viewBottom + kBuildAhead) return false;
    if (_aheadBudget > 0) {
        --_aheadBudget;
        return true;
    }
    _aheadWaiting = true;
    return false;
}

void ServiceCollection::_update() {
    if (_updating) {
        _again = true;
        return;
    }
    _updating = true;
    _aheadWaiting = false;
    // A second pass settles what the first one's resize moved; more are never needed.
    for (int pass = 0; pass < 3; ++pass) {
        // Cleared per pass, so only a call arriving during this pass asks for the next one. The
        // cap of three ends the loop even if the bar keeps moving.
        _again = false;
        if (_mode == Mode::Grid)
            _updateGrid();
        else
            _updateList();
        if (!_again) break;
    }
    _updating = false;
    if (_aheadWaiting) _ahead->start();
}

void ServiceCollection::_updateGrid() {
    const int width = viewport()->width();
    const GridGeometry grid = gridFor(width, _padding);
    // Rounds up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows. The height below drops one
    // kSpacing because no gap follows the last row.
    const int rows = (int(_entries.size()) + grid.columns - 1) / grid.columns;
    const qreal pitch = grid.tileHeight + kSpacing;
    const int height = rows ? int(std::ceil(2 * _padding + rows * pitch - kSpacing)) : 0;
    _canvas->setMinimumHeight(height);
    _canvas->resize(width, qMax(height, viewport()->height()));

    for (int i = 0; i < _entries.size(); ++i) {
        const qreal y = _padding + (i / grid.columns) * pitch;
        const QRect box(qRound(_padding + (i % grid.columns) * (grid.tileWidth + kSpacing)),
                        qRound(y), qRound(grid.tileWidth), qRound(grid.tileHeight));
        if (!_entries[i]) {
            if (!_mayBuild(box.top(), box.bottom())) continue;
            _entries[i] = _build(i);
            _entries[i]->setParent(_canvas);
            _entries[i]->show();
        }
        _entries[i]->setGeometry(box);
    }
}

int ServiceCollection::_entryHeight(QWidget *entry, int width) const {
    return entry->hasHeightForWidth() ? entry->heightForWidth(width) : entry->sizeHint().height();
}

void ServiceCollection::_updateList() {
    const int width = viewport()->width();
    const int inner = qMax(1, width - 2 * _padding);

    // Built entries first, measured again for the current width.
    int y = _padding;
    int built = 0;
    for (; built < _entries.size() && _entries[built]; ++built) {
        const int height = _entryHeight(_cards[built], inner);
        _heights[built] = height;
        _entries[built]->setGeometry(_padding, y, inner, height);
        y += height + kListSpacing;
    }
    // Then new ones, top down: where an entry ends is known only once it exists, so one that
    // starts above the bottom of the view is built whatever its height.
    while (built < _entries.size() && _mayBuild(y, std::numeric_limits<int>::max())) {
        // The unlimited bottom passed to _mayBuild() leaves only y to decide, and the size check
        // before it keeps a finished list from spending the budget.
        QWidget *card = _build(built);
        auto *item = new AnimatedListItem(built, card, _canvas);
        const int height = _entryHeight(card, inner);
        item->setGeometry(_padding, y, inner, height);
        item->show();
        _entries[built] = item;
        _cards.append(card);
        _heights.append(height);
        y += height + kListSpacing;
        ++built;
    }

    const int remaining = int(_entries.size()) - built;
    int height = y;
    if (_footer && remaining == 0) {
        const int footer = _footer->sizeHint().height();
        _footer->setGeometry(_padding, y, inner, footer);
        _footer->show();
        height += footer;
    } else if (remaining > 0) {
        // Not built yet: assumed as tall as the average built entry, so the scroll bar is close.
        int sum = 0;
        for (int h : std::as_const(_heights))
            sum += h + kListSpacing;
        // Built heights of 100 and 140 give (108 + 148) / 2 = 128, so ten missing entries add
        // 1280.
        const int average = _heights.isEmpty() ? kGuessedHeight : sum / int(_heights.size());
        height += remaining * average;
        if (_footer) height += _footer->sizeHint().height();
    }
    height += _padding;
    _canvas->setMinimumHeight(height);
    _canvas->resize(width, qMax(height, viewport()->height()));
}

} // namespace orvo
