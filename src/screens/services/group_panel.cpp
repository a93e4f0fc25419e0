/*
 * Lays out a fixed-width column with a heading and a scrolling list of group tiles, the first of
 * which stands for all groups. A tap on a tile, by mouse or keyboard, runs its stored function,
 * which passes the group's id to the panel's callback. Neither panel nor tiles change their
 * selection afterwards; a new choice is shown by building a new panel.
 */
#include "screens/services/group_panel.h"

#include "config/terminal_style.h"
#include "screens/services/services_style.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/terminal_caption.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvo {
namespace {

KitFont tileFont(bool selected) {
    return KitFont(FontSlot::Ui, kGroupPanel.tileText, selected ? 600 : 400, 0);
}

} // namespace

GroupPanel::GroupPanel(const QList<ServiceGroup> &groups, std::optional<qint64> selected,
                       const QString &allGroups, OnPick onPick, QWidget *parent)
    : KitWidget(parent) {
    setFixedWidth(kGroupPanel.width);
    auto *column = new QVBoxLayout(this);
    // The right edge keeps room for the line drawn there.
    column->setContentsMargins(0, kGroupPanel.top, 1, 0);
    column->setSpacing(kGroupPanel.gap);
    auto *heading = new QVBoxLayout;
    heading->setContentsMargins(kGroupPanel.tilePadding, 0, kGroupPanel.tilePadding, 0);
    heading->addWidget(new TerminalLabel(allGroups));
    // The heading sits outside the scroll area and so stays in place while the groups scroll.
    column->addLayout(heading);

    auto *list = new QWidget;
    auto *entries = new QVBoxLayout(list);
    entries->setContentsMargins(0, 0, 0, kGroupPanel.gap);
    entries->setSpacing(0);
    // onPick must hold a function: the tiles call it here without a check, and an empty
    // std::function throws when called.
    entries->addWidget(new GroupTile(allGroups, !selected, [onPick] { onPick(std::nullopt); }));
    for (const ServiceGroup &group : groups) {
        // The id is copied for the lambda, which runs long after the loop's reference has ended.
        const qint64 id = group.id;
        entries->addWidget(new GroupTile(group.name, selected == id, [onPick, id] { onPick(id); }));
    }
    entries->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which switches this fill on.
    list->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
}

void GroupPanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Child widgets are painted over their parent, so this line shows only because the layout
    // leaves the last pixel column free. At a width of 240 it is drawn at x 239.
    p.fillRect(width() - 1, 0, 1, height(),
               TerminalPalette::c(TerminalStyle::of(this).palette().line));
}

GroupTile::GroupTile(const QString &label, bool selected, std::function<void()> onTap,
                     QWidget *parent)
    : KitWidget(parent)
    , _label(label)
    , _selected(selected)
    , _onTap(std::move(onTap)) {
    setFixedHeight(kGroupPanel.tileHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_label);
    // Keyboard activation runs the same function as a mouse release, so both ways of picking stay
    // alike.
    kit::enableKeyboard(
        this, QAccessible::RadioButton,
        [this] {
            if (_onTap) _onTap();
        },
        0);
    kit::setAccessibleChecked(this, _selected);
}

QSize GroupTile::sizeHint() const {
    return {kGroupPanel.width, kGroupPanel.tileHeight};
}

void GroupTile::paintEvent(QPaintEvent *) {
    const TerminalStyle &style = TerminalStyle::of(this);
    QPainter p(this);
    if (_selected) {
        // The raised fill goes first because the accent bar lies on top of it at the left edge.
        p.fillRect(rect(), TerminalPalette::c(style.palette().surfaceRaised));
        p.fillRect(0, 0, kGroupPanel.marker, height(), QColor::fromRgba(style.accent().color));
    }
    // The same font must both draw and measure the label: the selected weight of 600 can run wider
    // than 400, and metrics of the other weight could cut the text in the wrong place.
    const KitFont font = tileFont(_selected);
    p.setFont(font.font());
    p.setPen(TerminalPalette::c(_selected ? style.palette().text : style.palette().textDim));
    const int padding = kGroupPanel.tilePadding;
    const QRectF box(padding, 0, width() - 2 * padding, height());
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
               font.metrics().elidedText(_label, Qt::ElideRight, box.width()));
}

void GroupTile::mousePressEvent(QMouseEvent *event) {
    event->accept();
}

void GroupTile::mouseReleaseEvent(QMouseEvent *event) {
    // A release outside the tile picks nothing, which lets the user drag away to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

} // namespace orvo
