/*
 * Builds one line of a card from a ProfileRowLook, which is fixed at construction and decides the
 * label column, selection, clicks and colours. Texts come later through the setters, while
 * restyle() applies fonts and colours from the current palette. rowsCard() stacks finished rows
 * into one card with dividers between them.
 */
#include "screens/profile/profile_row.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/profile/profile_style.h"
#include "screens/screen_support.h"
#include "widgets/elided_value_label.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {

// The argument is moved into _look, so the icons must be built from _look and not from the emptied
// parameter. This relies on _look being declared before the label members.
ProfileRow::ProfileRow(ProfileRowLook look, QWidget *parent)
    : KitWidget(parent)
    , _look(std::move(look))
    , _icon(MaterialIcon::label(_look.icon, kProfileRow.iconSize))
    , _value(new ElidedValueLabel)
    , _trailing(MaterialIcon::label(_look.trailingIcon, _look.trailingSize)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kProfileRow.padding);
    row->setSpacing(kProfileRow.gap);
    row->addWidget(_icon);
    if (_look.labelColumn) {
        _label = new TerminalLabel(QString());
        _label->setFixedWidth(kProfileRow.labelColumn);
        row->addWidget(_label);
    }
    // A value that cannot be selected offers no copy menu either; NoContextMenu leaves the right
    // click to the parent widget.
    if (!_look.selectable) {
        _value->setTextInteractionFlags(Qt::NoTextInteraction);
        _value->setContextMenuPolicy(Qt::NoContextMenu);
    }
    row->addWidget(_value, 1);
    row->addWidget(_trailing);
    _trailing->setVisible(!_look.trailingIcon.isEmpty());
    if (_look.clickable) {
        setCursor(Qt::PointingHandCursor);
        // The keyboard emits the same activated() as a mouse click, so receivers need one
        // connection for both.
        kit::enableKeyboard(
            this, QAccessible::Button, [this] { Q_EMIT activated(); }, 0);
    }
    restyle();
}

void ProfileRow::setLabel(const QString &label) {
    // Rows built without labelColumn have no label widget, and the text is dropped.
    if (_label) _label->setText(label);
}

void ProfileRow::setText(const QString &text) {
    _value->setValue(text);
}

const QString &ProfileRow::text() const {
    return _value->value();
}

void ProfileRow::setCopyLabel(const QString &label) {
    _value->setCopyLabel(label);
}

void ProfileRow::restyle() {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    // A fixed colour wins; otherwise the member pointer picks the role from the current palette,
    // textMuted for an icon by default. The trailing icon has no fixed colour and follows the
    // palette.
    paintLabel(_icon, MaterialIcon::font(kProfileRow.iconSize),
               QColor::fromRgba(_look.fixedIconColor.value_or(palette.*_look.iconColor)));
    paintLabel(_value, textFont(kProfileRow.value),
               QColor::fromRgba(_look.fixedTextColor.value_or(palette.*_look.textColor)));
    paintLabel(_trailing, MaterialIcon::font(_look.trailingSize),
               TerminalPalette::c(palette.*_look.trailingColor));
}

void ProfileRow::mouseReleaseEvent(QMouseEvent *event) {
    KitWidget::mouseReleaseEvent(event);
    // Qt sends the release to the widget that was pressed even if the pointer has left it, so the
    // position check lets the user cancel by dragging off the row.
    if (_look.clickable && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        Q_EMIT activated();
}

RowDivider::RowDivider(QWidget *parent)
    : KitWidget(parent) {
    setFixedHeight(1);
}

void RowDivider::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), TerminalPalette::c(TerminalStyle::of(this).palette().line));
}

QWidget *rowsCard(const QList<QWidget *> &rows) {
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The divider goes before each row but the first, so four rows get three dividers and a
        // single row gets none.
        if (i > 0) column->addWidget(new RowDivider);
        column->addWidget(rows.at(i));
    }
    return new TerminalCard(body);
}

} // namespace orvo
