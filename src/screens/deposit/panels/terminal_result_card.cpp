/*
 * Turns a finished deposit's status into a card. resultLookFor maps the status code to a title,
 * tone, icon and optional extra line, and the constructor stacks the matching widgets once, adding
 * the extra line and the credited amount only when there is something to show. restyle then sets
 * the fonts and colours of the title, extra line and amount from the current palette, and can run
 * again without rebuilding anything. The text accessors read the labels back, so they answer what
 * is shown after translation.
 */
#include "screens/deposit/panels/terminal_result_card.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "context/orvo_app_state.h"
#include "data/repositories/session_manager.h"
#include "screens/deposit/deposit_style.h"
#include "screens/screen_support.h"
#include "utils/formatters.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/widget_paint.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvo {

// Titles and extra lines are pairs of a translation key and its English fallback. A missing status
// becomes an empty string, matches no code and ends in the failed look, as does a code not listed
// here, so a new server status shows as a failure until it gets its own branch.
ResultLook resultLookFor(const std::optional<QString> &status) {
    const QString code = status.value_or(QString());
    if (code == QLatin1String("completed"))
        return {QStringLiteral("deposit.payment_completed"),
                QStringLiteral("Payment completed"),
                ResultTone::Accent,
                QStringLiteral("check"),
                {},
                {}};
    if (code == QLatin1String("under_review"))
        return {QStringLiteral("deposit.payment_under_review"),
                QStringLiteral("Payment under review"),
                ResultTone::Warn,
                QStringLiteral("gpp_maybe"),
                QStringLiteral("deposit.payment_under_review_body_with_notification"),
                QStringLiteral("We\u2019ll notify you by email and Telegram when the admin "
                               "reviews your payment")};
    if (code == QLatin1String("expired"))
        return {QStringLiteral("deposit.payment_expired"),
                QStringLiteral("Payment time expired"),
                ResultTone::Dim,
                QStringLiteral("schedule"),
                {},
                {}};
    if (code == QLatin1String("cancelled"))
        // The outlined crossed circle of the icon font.
        return {QStringLiteral("deposit.payment_cancelled"),
                QStringLiteral("Payment cancelled"),
                ResultTone::Dim,
                QStringLiteral("highlight_off"),
                {},
                {}};
    return {QStringLiteral("deposit.payment_failed"),
            QStringLiteral("Payment cancelled or failed"),
            ResultTone::Danger,
            QStringLiteral("close"),
            {},
            {}};
}

// The decimal places are read from the session at the moment of the call. The card keeps the
// resulting text, so a later change of that setting does not reach a card already built.
QString creditedAmountText(double amount, const QString &currencyCode) {
    return QStringLiteral("$") +
           formatMoney(amount, SessionManager::instance().getDecimalPlaces()) + QLatin1Char(' ') +
           currencyCode;
}

// Members are initialised in the order the header declares them, and _title reads _look, so _look
// has to stay declared before it.
TerminalResultCard::TerminalResultCard(DepositStatusResponse status, TranslateFn t,
                                       std::function<void()> onClose, QWidget *parent)
    : KitWidget(parent)
    , _look(resultLookFor(status.status))
    , _title(new QLabel(t(_look.titleKey, _look.title)))
    , _status(new TerminalCornerTag(status.status_display, std::nullopt, 10))
    , _back(new TerminalButton(t(QStringLiteral("common.back"), QStringLiteral("Back")),
                               TerminalButtonVariant::Primary, TerminalButtonSize::Lg)) {
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new OutcomeBadge(_look.icon, _look.tone), 0, Qt::AlignHCenter);
    column->addSpacing(kResultCard.titleGap);
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    column->addWidget(_title);
    // Of the looks above only under_review has an extra key. For the others _extra stays null,
    // which restyle and extraLine check for.
    if (!_look.extraKey.isEmpty()) {
        _extra = new QLabel(t(_look.extraKey, _look.extra));
        _extra->setAlignment(Qt::AlignCenter);
        _extra->setWordWrap(true);
        _extra->setContentsMargins(kResultCard.extraMargins);
        column->addSpacing(kResultCard.extraGap);
        column->addWidget(_extra);
    }
    column->addSpacing(kResultCard.statusGap);
    column->addWidget(_status, 0, Qt::AlignHCenter);
    // Tests that an amount is present, not that it is above zero: a credited 0 still gets its
    // line.
    if (status.amount_credited) {
        const QString currency =
            OrvoAppState::of(this).currencyFor(status.currency_requested.value_or(QString()));
        _credited = new QLabel(creditedAmountText(*status.amount_credited, currency));
        _credited->setAlignment(Qt::AlignCenter);
        column->addSpacing(kResultCard.amountGap);
        column->addWidget(_credited);
    }
    column->addSpacing(kResultCard.buttonGap);
    _back->setFullWidth(true);
    _back->setOnPressed(std::move(onClose));
    column->addWidget(_back);

    // Translations come from the server: shown as text, never as markup.
    for (QLabel *label : body->findChildren<QLabel *>()) {
        // The loop reaches only labels already under body. One added to the column later would
        // keep Qt's default of guessing the format, and could render markup.
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TerminalCard(body, {.padding = kResultCard.padding, .brackets = true}));
    // Runs last because it reads the label pointers set above and gives those labels their first
    // fonts and colours.
    restyle();
}

// The amount takes the tone's ink, chosen for text on the surface colour, while the title keeps
// the plain text colour whatever the outcome.
void TerminalResultCard::restyle() {
    const auto &pal = TerminalStyle::of(this).palette();
    paintLabel(_title, textFont(kResultCard.title), TerminalPalette::c(pal.text));
    if (_extra) paintLabel(_extra, textFont(kResultCard.extra), TerminalPalette::c(pal.textDim));
    if (_credited)
        paintLabel(_credited, textFont(kResultCard.amount),
                   toneInk(_look.tone, pal.surface, InkSize::Text));
}

QString TerminalResultCard::title() const {
    return _title->text();
}

QString TerminalResultCard::extraLine() const {
    return _extra ? _extra->text() : QString();
}

QString TerminalResultCard::statusText() const {
    return _status->text();
}

QString TerminalResultCard::creditedText() const {
    return _credited ? _credited->text() : QString();
}

QColor TerminalResultCard::toneColor() const {
    // The orvo:: is needed: inside the class the plain name finds this member, which takes no
    // argument, and hides the free function.
    return orvo::toneColor(_look.tone);
}

} // namespace orvo
