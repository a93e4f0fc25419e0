/*
 * Keeps the full text apart from the shown one and shortens it anew whenever text, width or font
 * changes; text() may therefore return the cut version.
 */
#include "screens/wallet/elided_label.h"

#include <QEvent>
#include <QFontMetrics>

namespace orvo {

ElidedLabel::ElidedLabel(QString text, QWidget *parent)
    : QLabel(parent)
    , _full(std::move(text)) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An ignored width lets layouts squeeze the label below its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    _elide();
}

void ElidedLabel::setFullText(const QString &text) {
    _full = text;
    updateGeometry();
    _elide();
}

// Measured on the full text: using the shown one would keep a shortened label from asking for its
// width back.
QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(_full), metrics.height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, QFontMetrics(font()).height()};
}

void ElidedLabel::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    _elide();
}

void ElidedLabel::changeEvent(QEvent *event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        _elide();
    }
}

void ElidedLabel::_elide() {
    const QString shown = QFontMetrics(font()).elidedText(_full, Qt::ElideRight, width());
    if (shown != text()) setText(shown);
}

} // namespace orvo
