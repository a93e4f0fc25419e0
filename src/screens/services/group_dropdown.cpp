/*
 * Draws a box with the name of the chosen group and, on a tap or from the keyboard, opens a bottom
 * sheet with one row per group. A click on a row closes the sheet first and then hands the group
 * id, or nothing for all groups, to the callback. The box does not change its own selection after
 * a pick: the name and the tick stay as constructed, and the owner shows a new choice by building
 * a new box.
 */
#include "screens/services/group_dropdown.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "screens/services/services_style.h"
#include "widgets/bottom_sheet.h"
#include "widgets/terminal/dropdown_painter.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/material_icon.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvo {
namespace {

KitFont boxFont() {
    return KitFont(kGroupDropdown.text);
}

// One entry of the sheet; the check column is kept on every row so the names line up.
class GroupRow : public KitButton {
public:
    GroupRow(const QString &name, bool checked, QWidget *parent = nullptr)
        : KitButton(parent)
        , _checked(checked) {
        setText(name);
        setFixedHeight(kGroupDropdown.rowHeight);
        setCursor(Qt::PointingHandCursor);
        kit::enableKeyboard(this, 0);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const TerminalStyle &style = TerminalStyle::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The highlight is worked out at paint time from the pointer and button state; no hover
        // flag is stored.
        if (underMouse() || isDown())
            p.fillRect(rect(), TerminalPalette::c(style.palette().surfaceRaised));
        if (_checked)
            MaterialIcon::paint(
                p,
                QRectF(kGroupDropdown.padding, (height() - kGroupDropdown.icon) / 2.0,
                       kGroupDropdown.icon, kGroupDropdown.icon),
                QStringLiteral("check"),
                AccentInk::on(style, style.palette().surfaceRaised, InkSize::Large));
        const KitFont font = boxFont();
        p.setFont(font.font());
        p.setPen(TerminalPalette::c(style.palette().text));
        // The text starts after padding, icon and padding, and the third padding stays free on the
        // right. With a padding of 12, an icon of 20 and a width of 300, it starts at 44, is 244
        // wide and ends at 288.
        const QRectF box(kGroupDropdown.padding + kGroupDropdown.icon + kGroupDropdown.padding, 0,
                         width() - 3 * kGroupDropdown.padding - kGroupDropdown.icon, height());
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                   font.metrics().elidedText(text(), Qt::ElideRight, box.width()));
    }
    // The hover fill is decided while painting, so entering and leaving each have to ask for a
    // repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    bool _checked;
};

} // namespace

GroupDropdown::GroupDropdown(const QList<ServiceGroup> &groups, std::optional<qint64> selected,
                             const QString &allGroups, OnPick onPick, QWidget *parent)
    : KitWidget(parent)
    , _groups(groups)
    , _selected(selected)
    , _allGroups(allGroups)
    , _onPick(std::move(onPick))
    , _shown(selectedName(groups, selected, allGroups)) {
    setFixedHeight(kGroupDropdown.boxHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_shown);
    kit::enableKeyboard(
        this, QAccessible::ComboBox, [this] { openSheet(); }, kit::kRadius);
}

QString GroupDropdown::selectedName(const QList<ServiceGroup> &groups,
                                    std::optional<qint64> selected, const QString &allGroups) {
    // An id that is not in the list falls through to the text for all groups: with groups 3 and 5,
    // a selected 7 gives allGroups, as does an empty list.
    if (selected)
        for (const ServiceGroup &group : groups)
            if (group.id == *selected) return group.name;
    return allGroups;
}

QSize GroupDropdown::sizeHint() const {
    return {240, kGroupDropdown.boxHeight};
}

void GroupDropdown::paintEvent(QPaintEvent *) {
    const TerminalStyle &style = TerminalStyle::of(this);
    const auto &pal = style.palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::DropdownLook look = kit::plainDropdownLook(pal, QStringLiteral("folder"));
    kit::paintDropdownField(p, rect(), _shown, boxFont(), look,
                            {.radius = kit::kRadius,
                             .paddingH = qreal(kGroupDropdown.padding),
                             .icon = qreal(kGroupDropdown.icon),
                             .gap = qreal(kGroupDropdown.padding)});
}

void GroupDropdown::mousePressEvent(QMouseEvent *event) {
    // The default handler would ignore the press and let it travel on to the parent.
    event->accept();
}

void GroupDropdown::mouseReleaseEvent(QMouseEvent *event) {
    // Opening on release, and only inside the box, lets the user cancel a tap by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openSheet();
}

void GroupDropdown::openSheet() {
    QWidget *window = this->window();
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list gets a share of the window's height less the sheet's own margins, but at least one
    // row, so a very low window cannot make it zero or negative. It is measured once per opening.
    scroll->setFixedHeight(
        qMax(kGroupDropdown.rowHeight,
             int(window->height() * kGroupDropdown.sheetShare) - kGroupDropdown.sheetMargins));
    auto *sheet = new BottomSheet(window, scroll);

    // The sheet lives on the window and may outlive this box (a redraw replaces it), so an entry
    // holds only copies and a guarded pointer.
    QPointer<GroupDropdown> self(this);
    auto add = [&](const QString &name, std::optional<qint64> id) {
        // Comparing optionals covers both cases: with nothing selected, the entry without an id
        // equals it and is ticked; with 5 selected, only the group with id 5 is. A selected id
        // missing from the list ticks no row.
        auto *row = new GroupRow(name, _selected == id);
        // The sheet is the context object, so the connection ends when the sheet is destroyed. The
        // id is copied because the loop's group does not outlive openSheet.
        connect(row, &QAbstractButton::clicked, sheet, [sheet, self, id] {
            sheet->dismiss();
            if (self && self->_onPick) self->_onPick(id);
        });
        rows->addWidget(row);
    };
    add(_allGroups, std::nullopt);
    for (const ServiceGroup &group : std::as_const(_groups))
        add(group.name, group.id);
    // The stretch takes up spare height, so a few rows stay together at the top.
    rows->addStretch(1);
    scroll->setWidget(list);
    // QScrollArea::setWidget turns the background fill of its widget on, so switching it off has
    // to come after that call.
    list->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    sheet->open();
}

} // namespace orvo
