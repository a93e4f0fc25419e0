/*
 * Lays an optional back arrow, the title and any appended actions in one fixed-height row on the
 * page colour. Title font and colour are set in restyle, the background colour is read at each
 * paint.
 */
#include "widgets/title_bar.h"

#include "config/terminal_style.h"
#include "widgets/icon_button.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace orvo {

TitleBar::TitleBar(std::function<void()> onBack, const TitleBarStyle &style, QWidget *parent)
    : KitWidget(parent)
    , _st(style)
    , _title(new QLabel)
    , _row(new QHBoxLayout(this)) {
    setFixedHeight(_st.height);
    _title->setTextFormat(Qt::PlainText);
    // Must read onBack before it is moved into the click handler below. With kTitleBar the left
    // margin is 8 with an arrow and 16 without.
    _row->setContentsMargins(onBack ? _st.marginBack : _st.marginStart, 0, _st.marginEnd, 0);
    _row->setSpacing(_st.gap);
    if (onBack) {
        _back = new IconButton(QStringLiteral("arrow_back"), QString(), false);
        connect(_back, &QAbstractButton::clicked, this, [onBack = std::move(onBack)] { onBack(); });
        _row->addWidget(_back, 0, Qt::AlignVCenter);
    }
    // The stretch gives the title all spare width, which pushes later actions to the end.
    _row->addWidget(_title, 1);
    restyle();
}

void TitleBar::setTitle(const QString &title) {
    _title->setText(title);
}

// Does nothing on a bar without an arrow.
void TitleBar::setBackLabel(const QString &label) {
    if (!_back) return;
    _back->setToolTip(label);
    _back->setAccessibleName(label);
}

QString TitleBar::title() const {
    return _title->text();
}

void TitleBar::addAction(QWidget *action) {
    _row->addWidget(action, 0, Qt::AlignVCenter);
}

void TitleBar::restyle() {
    paintLabel(_title, textFont(_st.title),
               TerminalPalette::c(TerminalStyle::of(this).palette().text));
}

void TitleBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), TerminalPalette::c(TerminalStyle::of(this).palette().bg));
}

} // namespace orvo
