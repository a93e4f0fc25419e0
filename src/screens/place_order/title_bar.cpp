/*
 * Builds a fixed-height bar whose title takes the width left beside the back button, and restyles
 * it when the theme changes.
 */
#include "screens/place_order/title_bar.h"

#include "config/terminal_style.h"
#include "screens/screen_support.h"
#include "widgets/icon_button.h"
#include "widgets/terminal/kit_font.h"

#include <QHBoxLayout>
#include <QLabel>

namespace orvo {
namespace {

constexpr int kHeight = 56;
constexpr qreal kTitleSize = 11;
constexpr qreal kTitleSpacing = 1.8;

} // namespace

TitleBar::TitleBar(std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
    , _back(new IconButton(QStringLiteral("arrow_back"), QString()))
    , _title(new QLabel) {
    setFixedHeight(kHeight);
    _title->setTextFormat(Qt::PlainText);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    row->addWidget(_back);
    row->addWidget(_title, 1);
    // The callback is moved into the connection and called unchecked; an empty std::function would
    // throw on the first click, so callers must pass a callable one.
    connect(_back, &QAbstractButton::clicked, this, [onBack = std::move(onBack)] { onBack(); });
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, &TitleBar::_restyle);
    // The signal reports later changes only, so the first styling is done here.
    _restyle();
}

void TitleBar::setTitle(const QString &title) {
    _title->setText(title);
}

void TitleBar::_restyle() {
    paintPage(this);
    paintLabel(_title, KitFont(FontSlot::Ui, kTitleSize, 600, kTitleSpacing).font(),
               TerminalPalette::c(TerminalStyle::of(this).palette().text));
}

} // namespace orvo
