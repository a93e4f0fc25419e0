/*
 * Shows a value shortened to the label's width while _value keeps the whole of it. _elide derives
 * the visible text from _value and runs again when the value, the width, the font or the mode
 * changes. Comparing text() with _value therefore tells whether the text is shortened, which
 * decides the tool tip and what the keyboard copies.
 */
#include "widgets/elided_value_label.h"

#include "platform/clipboard.h"
#include "widgets/terminal/copy_menu.h"
#include "widgets/text_alignment.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace orvo {

ElidedValueLabel::ElidedValueLabel(QWidget *parent)
    : QLabel(parent) {
    // Server values are shown as they are, never as markup.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // With the Ignored policy a long value does not widen the layout, and the label can become
    // narrower than its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAlignment(layoutAligned(alignment()));
}

void ElidedValueLabel::setValue(const QString &value) {
    _value = value;
    _elide();
}

void ElidedValueLabel::setCopyLabel(const QString &label) {
    _copyLabel = label;
}

void ElidedValueLabel::setElided(bool elided) {
    _elided = elided;
    setSizePolicy(elided ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                  sizePolicy().verticalPolicy());
    _elide();
}

void ElidedValueLabel::setOnTap(std::function<void()> onTap) {
    _onTap = std::move(onTap);
    setCursor(_onTap ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void ElidedValueLabel::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    _elide();
}

void ElidedValueLabel::changeEvent(QEvent *event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) _elide();
}

void ElidedValueLabel::_elide() {
    // Before the first layout there is no width to fit: the whole value stands in.
    const QString shown =
        _elided && width() > 0 ? fontMetrics().elidedText(_value, Qt::ElideRight, width()) : _value;
    // Setting the text again would drop the user's selection, so a resize that leaves it unchanged
    // skips that.
    if (shown != text()) setText(shown);
    setToolTip(shown == _value ? QString() : _value);
}

void ElidedValueLabel::keyPressEvent(QKeyEvent *event) {
    if (!event->matches(QKeySequence::Copy)) {
        QLabel::keyPressEvent(event);
        return;
    }
    // The copy key is accepted even with nothing selected, so it does not travel on to a parent
    // widget.
    event->accept();
    if (!hasSelectedText()) return;
    Clipboard::instance().setText(text() == _value ? selectedText() : _value);
}

void ElidedValueLabel::contextMenuEvent(QContextMenuEvent *event) {
    event->accept();
    popUpCopyMenu(this, {{_copyLabel, _value}}, event->globalPos());
}

void ElidedValueLabel::mousePressEvent(QMouseEvent *event) {
    _pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ElidedValueLabel::mouseReleaseEvent(QMouseEvent *event) {
    // QLabel handles the release first, so the selection is settled when it is asked about below.
    QLabel::mouseReleaseEvent(event);
    const bool tapped = _pressed && event->button() == Qt::LeftButton && !hasSelectedText() &&
                        rect().contains(event->position().toPoint());
    // Cleared before the callback, so one press counts for at most one tap.
    _pressed = false;
    if (tapped && _onTap) _onTap();
}

} // namespace orvo
