/*
 * Lays out a fixed-height bar with an optional back button and a title, and fills its own
 * background. A palette change arrives through the style's changed signal: _restyle() gives the
 * label its new font and colour and asks for a repaint, in which paintEvent() looks the background
 * colour up again.
 */
#include "widgets/page_top_bar.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "widgets/icon_button.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace orvo {
namespace {

constexpr int kHeight = 56;
constexpr int kTitleSize = 11;
constexpr qreal kTitleSpacing = 1.8;

} // namespace

PageTopBar::PageTopBar(std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
    , _title(new QLabel) {
    setFixedHeight(kHeight);
    // Keeps angle brackets in a title from being read as rich text.
    _title->setTextFormat(Qt::PlainText);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(onBack ? 8 : 16, 0, 16, 0);
    row->setSpacing(4);
    // The test for an empty action has to come before onBack is moved into the connection.
    if (onBack) {
        _back = new IconButton(QStringLiteral("arrow_back"), QString(), false);
        connect(_back, &QAbstractButton::clicked, this, std::move(onBack));
        row->addWidget(_back);
    }
    row->addWidget(_title, 1);
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, &PageTopBar::_restyle);
    _restyle();
}

void PageTopBar::setTitle(const QString &title) {
    _title->setText(title);
}

void PageTopBar::setBackLabel(const QString &label) {
    // A bar built without a back action has no button, so the label is dropped.
    if (!_back) return;
    _back->setToolTip(label);
    _back->setAccessibleName(label);
}

QString PageTopBar::title() const {
    return _title->text();
}

void PageTopBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), TerminalPalette::c(TerminalStyle::of(this).palette().bg));
}

void PageTopBar::_restyle() {
    paintLabel(_title, kitFont(TerminalTokens::monoFont(), kTitleSize, 600, kTitleSpacing),
               TerminalPalette::c(TerminalStyle::of(this).palette().text));
    update();
}

} // namespace orvo
