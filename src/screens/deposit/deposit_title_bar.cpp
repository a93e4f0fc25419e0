/*
 * Lays out a fixed-height row with a back button and a title, forwards clicks to the callback
 * taken at construction, and colours the title and background from the shared terminal style. The
 * colours are applied once while building and again at each change signal, so an open screen
 * follows a theme switch.
 */
#include "screens/deposit/deposit_title_bar.h"
#include "widgets/widget_paint.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "screens/screen_support.h"
#include "widgets/icon_button.h"

#include <QHBoxLayout>
#include <QLabel>

namespace orvo {
namespace {

constexpr int kHeight = 56;

} // namespace

DepositTitleBar::DepositTitleBar(std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
    , _back(new IconButton(QStringLiteral("arrow_back"), QString(), false))
    , _title(new QLabel) {
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    row->addWidget(_back);
    row->addWidget(_title, 1);
    // Plain text keeps QLabel from detecting markup, so a title containing tags or an ampersand
    // entity shows literally.
    _title->setTextFormat(Qt::PlainText);
    connect(_back, &QAbstractButton::clicked, this, [onBack = std::move(onBack)] {
        if (onBack) onBack();
    });
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, &DepositTitleBar::_restyle);
    _restyle();
}

void DepositTitleBar::setTitle(const QString &title) {
    _title->setText(title);
}

QString DepositTitleBar::title() const {
    return _title->text();
}

void DepositTitleBar::_restyle() {
    const TerminalPalette &pal = TerminalStyle::instance().palette();
    paintLabel(_title, kitFont(TerminalTokens::uiFont(), 11, 600, 1.8),
               TerminalPalette::c(pal.text));
    paintPage(this);
}

} // namespace orvo
