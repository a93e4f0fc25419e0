#include "widgets/page_column.h"

#include "config/responsive.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>

namespace orvo {

PageColumn::PageColumn(QWidget *column, const PageColumnStyle &style, QWidget *parent)
    : QScrollArea(parent)
    , _column(column)
    , _st(style) {
    auto *page = new QWidget;
    auto *centre = new QGridLayout(page);
    centre->addWidget(_column, 0, 0, Qt::AlignHCenter | _st.vertical);
    setWidget(page);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool PageColumn::fit() {
    const Breakpoint breakpoint = Responsive::of(this);
    const int padding = Responsive::contentPadding(breakpoint);
    const bool wide = Responsive::isDesktop(breakpoint);
    const int sides = wide ? _st.sidesWide * padding : padding;
    const int vertical = wide ? _st.verticalWide : _st.verticalNarrow;
    const int topAndBottom = vertical < 0 ? padding : vertical;
    widget()->layout()->setContentsMargins(sides, topAndBottom, sides, topAndBottom);
    // The viewport, not the page: a shown scroll bar takes its width from the column.
    const int available = std::max(0, viewport()->width() - 2 * sides);
    _column->setFixedWidth(std::min(wide ? _st.maxWide : _st.maxNarrow, available));
    return wide;
}

// A page laid out while hidden gets its pending resize before this area does, so the viewport it
// measured then is stale; the column is fitted again when the viewport itself resizes.
bool PageColumn::viewportEvent(QEvent *event) {
    if (event->type() == QEvent::Resize) fit();
    return QScrollArea::viewportEvent(event);
}

QWidget *centredColumn(QWidget *column) {
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    centre->addStretch(1);
    centre->addWidget(column, 1000);
    centre->addStretch(1);
    return holder;
}

} // namespace orvo
