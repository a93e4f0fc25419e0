/*
 * Builds the two empty skeletons of the order form, a split wide one and a stacked narrow one.
 * Each is returned as a scaffold whose holders are layouts waiting for the form's shared widgets,
 * while its scroll areas and columns are listed so that the caller can paint them and set their
 * margins. The summary and the service label are placed straight into the wide skeleton and do not
 * move.
 */
#include "screens/place_order/form_layouts.h"

#include "config/terminal_style.h"
#include "screens/place_order/place_order_style.h"
#include "screens/place_order/summary_card.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/terminal_caption.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvo {
namespace {

class VerticalRule : public KitWidget {
public:
    VerticalRule() { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter(this).fillRect(rect(), QColor::fromRgba(TerminalStyle::of(this).palette().line));
    }
};

// The slot is a widget of its own inside the column, so a part can be added or taken away later
// without disturbing the order of its neighbours.
QVBoxLayout *addSlot(QVBoxLayout *column) {
    auto *holder = new QWidget;
    auto *slot = new QVBoxLayout(holder);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(0);
    column->addWidget(holder);
    return slot;
}

QScrollArea *scrolling(QWidget *content) {
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    // The content follows the viewport's width; with the horizontal bar switched off, a wider
    // content could not be reached by scrolling.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

// Registers the column in the scaffold, which is how it later receives its margins.
QVBoxLayout *newColumn(QWidget *owner, FormScaffold &scaffold) {
    auto *column = new QVBoxLayout(owner);
    column->setSpacing(kPlaceOrder.columnGap);
    scaffold.columns.append(column);
    return column;
}

} // namespace

FormScaffold buildWideScaffold(SummaryCard *summary) {
    FormScaffold scaffold;
    scaffold.root = new QWidget;
    scaffold.box = new QWidget;
    scaffold.serviceLabel = new TerminalLabel(QString());

    auto *left = new QWidget;
    auto *leftColumn = newColumn(left, scaffold);
    scaffold.holders[FieldsSlot] = addSlot(leftColumn);
    scaffold.holders[BannerSlot] = addSlot(leftColumn);
    // The stretch takes the spare height, so the parts stay at the top of a tall window.
    leftColumn->addStretch(1);

    auto *right = new QWidget;
    auto *rightColumn = newColumn(right, scaffold);
    rightColumn->addWidget(scaffold.serviceLabel);
    scaffold.holders[HeaderSlot] = addSlot(rightColumn);
    rightColumn->addWidget(summary);
    scaffold.holders[SubmitSlot] = addSlot(rightColumn);
    rightColumn->addStretch(1);

    scaffold.scrolls = {scrolling(left), scrolling(right)};
    auto *split = new QHBoxLayout(scaffold.box);
    split->setContentsMargins(0, 0, 0, 0);
    split->setSpacing(0);
    // The rule has a fixed width and no stretch. In a box 1151 wide, 1150 remain for 13 + 10
    // shares of 50: 650 on the left and 500 on the right, minimum widths permitting.
    split->addWidget(scaffold.scrolls.at(0), 13);
    split->addWidget(new VerticalRule);
    split->addWidget(scaffold.scrolls.at(1), 10);

    auto *centre = new QHBoxLayout(scaffold.root);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(scaffold.box, 0, Qt::AlignHCenter);
    return scaffold;
}

FormScaffold buildNarrowScaffold() {
    FormScaffold scaffold;
    scaffold.root = new QWidget;
    auto *page = new QWidget;
    auto *column = newColumn(page, scaffold);
    scaffold.holders[HeaderSlot] = addSlot(column);
    scaffold.holders[FieldsSlot] = addSlot(column);
    scaffold.holders[BannerSlot] = addSlot(column);
    column->addSpacing(kPlaceOrder.barRoom);
    column->addStretch(1);

    auto *bar = new QWidget;
    auto *barColumn = newColumn(bar, scaffold);
    scaffold.holders[SubmitSlot] = addSlot(barColumn);

    scaffold.scrolls = {scrolling(page)};
    auto *stack = new QVBoxLayout(scaffold.root);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(scaffold.scrolls.at(0), 1);
    // Outside the scroll area and without stretch, so the bar stays in place while the page
    // scrolls.
    stack->addWidget(bar);
    return scaffold;
}

} // namespace orvo
