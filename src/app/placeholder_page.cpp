/*
 * Shows a centred title and body, with an optional button to the home page, in place of a real
 * screen. The constructor creates the labels empty, then calls restyle() for the fonts and
 * retranslate() for the words. The keys and fallbacks stay in `_texts`, so retranslate() can build
 * both texts afresh whenever it runs.
 */
#include "app/placeholder_page.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "widgets/terminal/terminal_button.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {

PlaceholderPage::PlaceholderPage(PlaceholderTexts texts, bool offerHome, QWidget *parent)
    : KitWidget(parent)
    , _texts(std::move(texts))
    , _title(new QLabel(this))
    , _body(new QLabel(this)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(12);
    column->addStretch(1);
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    _body->setAlignment(Qt::AlignCenter);
    _body->setWordWrap(true);
    // Paths and server words are shown as they are, never as markup.
    _title->setTextFormat(Qt::PlainText);
    _body->setTextFormat(Qt::PlainText);
    column->addWidget(_title);
    column->addWidget(_body);
    if (offerHome) {
        _home = new TerminalButton(QString(), TerminalButtonVariant::Secondary,
                                   TerminalButtonSize::Md, this);
        // The router is looked up at the press, and go() replaces the whole stack, so this page is
        // not left underneath.
        _home->setOnPressed(
            [this] { OrvoAppState::of(this).router().go(QStringLiteral("/home")); });
        column->addSpacing(8);
        column->addWidget(_home, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    restyle();
    retranslate();
}

QString PlaceholderPage::title() const {
    return _title->text();
}

QString PlaceholderPage::body() const {
    return _body->text();
}

void PlaceholderPage::restyle() {
    _title->setFont(textFont(TextRole::PlaceholderTitle));
    _body->setFont(textFont(TextRole::CopyLarge));
}

void PlaceholderPage::retranslate() {
    const OrvoAppState &state = OrvoAppState::of(this);
    const QString title = state.t(_texts.titleKey, _texts.titleFallback);
    _title->setText(title);
    // The title goes in before the path, so a path that itself contains {page} stays as typed.
    // With the detail /nope, "Nothing is shown at {path}." becomes "Nothing is shown at /nope."
    _body->setText(state.t(_texts.bodyKey, _texts.bodyFallback)
                       .replace(QLatin1String("{page}"), title)
                       .replace(QLatin1String("{path}"), _texts.detail));
    // `_home` stays null when the constructor was not asked for the button.
    if (_home) _home->setLabel(state.t(QStringLiteral("sidebar.home"), QStringLiteral("Home")));
}

void PlaceholderPage::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(pal.bg));
}

} // namespace orvo
