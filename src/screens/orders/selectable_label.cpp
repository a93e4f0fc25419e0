/*
 * Shows a text that the mouse can select, cut with "…" when asked, and tells a click from a
 * selection. _text keeps the whole text while the QLabel holds what is shown, so changes of text,
 * font or mode, and of width when cut, go through _refresh().
 */
#include "screens/orders/selectable_label.h"

#include <QMouseEvent>

namespace orvo {

SelectableLabel::SelectableLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
    , _text(text) {
    // Server texts are shown as they are, never as markup.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    _refresh();
}

void SelectableLabel::setFullText(const QString &text) {
    _text = text;
    _refresh();
}

void SelectableLabel::setElided(bool elided) {
    _elided = elided;
    setSizePolicy(elided ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                  sizePolicy().verticalPolicy());
    setWordWrap(false);
    _refresh();
}

void SelectableLabel::setOnTap(std::function<void()> onTap) {
    _onTap = std::move(onTap);
    setCursor(_onTap ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

QSize SelectableLabel::minimumSizeHint() const {
    if (!_elided) return QLabel::minimumSizeHint();
    // Lets a layout shrink the label below its text; the height still fits the line.
    return {0, QLabel::minimumSizeHint().height()};
}

void SelectableLabel::changeEvent(QEvent *event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) _refresh();
}

void SelectableLabel::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    // Only a cut text depends on the width.
    if (_elided) _refresh();
}

void SelectableLabel::_refresh() {
    const QString shown =
        _elided ? fontMetrics().elidedText(_text, Qt::ElideRight, qMax(0, width())) : _text;
    if (text() != shown) setText(shown);
}

void SelectableLabel::mousePressEvent(QMouseEvent *event) {
    _pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void SelectableLabel::mouseReleaseEvent(QMouseEvent *event) {
    QLabel::mouseReleaseEvent(event);
    // A drag that selected text is no tap, nor is a release outside the label.
    const bool tapped = _pressed && event->button() == Qt::LeftButton && !hasSelectedText() &&
                        rect().contains(event->position().toPoint());
    _pressed = false;
    // Comes last, so no member is touched after the callback.
    if (tapped && _onTap) _onTap();
}

} // namespace orvo
