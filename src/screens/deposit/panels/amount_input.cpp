/*
 * Offers a dollar amount field with the gateway's limits and a row of suggested amounts. State
 * comes in through setValues(), which updates the field, the error, the limits and the
 * suggestions, and rebuilds the card when its corner marks change. Typing and suggestion presses
 * go out through _onChanged. The _applying flag separates the two directions: while it is set, a
 * change of the field's text is not reported as the user's.
 */
#include "screens/deposit/panels/amount_input.h"

#include "data/repositories/session_manager.h"
#include "screens/deposit/panels/limits_text.h"
#include "screens/deposit/panels/wrap_layout.h"
#include "utils/formatters.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <array>
#include <cmath>

namespace orvo {
namespace {

// Must stay in ascending order: the search stops at the fourth match, so the smallest fitting
// presets are the ones kept.
constexpr std::array<double, 7> kPresets{10, 25, 50, 100, 250, 500, 1000};
constexpr int kMaxPresets = 4;
constexpr int kCardPadding = 18;

// Lets only digits and "." into the field. A pasted text keeps its digits and points and loses
// everything else, instead of being refused as a whole.
class DigitsAndPointFilter : public QValidator {
public:
    using QValidator::QValidator;

    // Rewrites the input in place and accepts the result, so it filters characters and does not
    // judge the number's form. The cursor is moved back by the characters dropped before it:
    // "$1,250" with the cursor at 6 becomes "1250" with the cursor at 4.
    State validate(QString &input, int &pos) const override {
        QString kept;
        int keptBeforeCursor = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            // isDigit() also accepts the digits of other scripts, so the code is limited to ASCII
            // as well.
            if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.')) continue;
            kept.append(c);
            if (i < pos) ++keptBeforeCursor;
        }
        input = kept;
        pos = keptBeforeCursor;
        return Acceptable;
    }
};

QString suggestionLabel(double amount) {
    return QStringLiteral("$") + QString::number(std::round(amount), 'f', 0);
}

} // namespace

// Picks the presets within the limits, both ends included. Limits of 20 and 300 give 25, 50, 100
// and 250.
QList<double> AmountInput::_suggestedAmounts(double minAmount, double maxAmount) {
    QList<double> kept;
    for (const double preset : kPresets) {
        if (preset < minAmount || preset > maxAmount) continue;
        kept.append(preset);
        if (kept.size() == kMaxPresets) break;
    }
    // With no preset in range, the minimum and the points one and two thirds of the way to the
    // maximum are offered, the latter two rounded. Limits of 12 and 20 give 12, then 14.67 as 15
    // and 17.33 as 17.
    if (kept.isEmpty()) {
        kept.append(minAmount);
        for (const int j : {1, 2}) {
            const double step = minAmount + (maxAmount - minAmount) / 3 * j;
            // Applies when the maximum lies below the minimum: both steps are then dropped and the
            // minimum alone remains.
            if (step > maxAmount) continue;
            const double whole = std::round(step);
            // Equal limits give the same number each time, so a minimum and maximum of 30 yield a
            // single suggestion.
            if (!kept.contains(whole)) kept.append(whole);
        }
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

AmountInput::AmountInput(TranslateFn t, AmountInputValues values,
                         std::function<void(const QString &)> onChanged, QWidget *parent)
    : QWidget(parent)
    , _t(std::move(t))
    , _onChanged(std::move(onChanged))
    , _outer(new QVBoxLayout(this))
    , _content(new QWidget)
    , _title(new TerminalLabel(QString()))
    , _field(new TerminalFieldRow({.label = QStringLiteral("$"),
                                   .hint = QStringLiteral("0.00"),
                                   .mono = true,
                                   .keyboard = Qt::ImhFormattedNumbersOnly,
                                   .filter = new DigitsAndPointFilter,
                                   .onChanged =
                                       [this](const QString &text) {
                                           // A text set by setValues() or _pick() also arrives
                                           // here, and the flag keeps it from being sent out as
                                           // typing.
                                           if (!_applying && _onChanged) _onChanged(text);
                                       }}))
    , _limitsBox(new QWidget)
    , _limits(new TerminalCornerTag(QString(), std::nullopt, 10))
    , _suggestionBox(new QWidget)
    , _suggestionRow(new WrapLayout(nullptr, 6)) {
    _outer->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_title);
    column->addSpacing(6);
    column->addWidget(_field);
    // The gaps above the limits and the suggestions belong to them, so they vanish with them.
    auto *limitsColumn = new QVBoxLayout(_limitsBox);
    limitsColumn->setContentsMargins(0, 6, 0, 0);
    limitsColumn->addWidget(_limits, 0, Qt::AlignLeft);
    column->addWidget(_limitsBox);
    auto *suggestionColumn = new QVBoxLayout(_suggestionBox);
    suggestionColumn->setContentsMargins(0, 10, 0, 0);
    suggestionColumn->addLayout(_suggestionRow);
    column->addWidget(_suggestionBox);
    // The first call also builds the card, so until then the content sits in no layout of this
    // widget.
    setValues(std::move(values));
}

QString AmountInput::amountText() const {
    return _field->text();
}

QString AmountInput::limitsText() const {
    // The label keeps its last text while hidden, so without a gateway the answer is empty instead
    // of the old limits.
    return _values.gateway ? _limits->text() : QString();
}

bool AmountInput::hasBrackets() const {
    return _values.gateway.has_value();
}

void AmountInput::setValues(AmountInputValues values) {
    // Read before _values is replaced, because hasBrackets() looks at _values.
    const bool bracketsBefore = _card && hasBrackets();
    _values = std::move(values);
    // Written only when it differs. The owner may hand back the text just typed, and setting it
    // again would throw the caret to the end.
    if (_field->text() != _values.amountText) {
        _applying = true;
        _field->setText(_values.amountText);
        _applying = false;
    }
    _field->setError(_values.error);
    _title->setText(_t(QStringLiteral("deposit.amount"), QStringLiteral("Amount")));
    const auto &gateway = _values.gateway;
    _limitsBox->setVisible(gateway.has_value());
    if (gateway)
        _limits->setText(orvo::limitsText(
            _t(QStringLiteral("deposit.amount_hint"), QStringLiteral("Min %s - Max %s")),
            gateway->min_amount, gateway->max_amount));
    _rebuildSuggestions();
    if (!_card || bracketsBefore != hasBrackets()) _rebuildCard(hasBrackets());
}

// The card's corner marks are fixed when it is built, so a change of them builds a new frame
// around the same content; the field keeps its text and, when it had it, the focus.
void AmountInput::_rebuildCard(bool brackets) {
    // Asked first, because detaching the content hides the field and takes its focus away.
    const bool focused = _field->editor()->hasFocus();
    if (_card) {
        // The content is taken out before the card is deleted; as its child it would be destroyed
        // too, along with the field and the suggestions.
        _content->setParent(nullptr);
        delete _card;
    }
    _card = new TerminalCard(_content,
                             {.padding = {kCardPadding, kCardPadding, kCardPadding, kCardPadding},
                              .brackets = brackets});
    _outer->addWidget(_card);
    // Detaching hid the content, so it is shown again, and only once it is inside the new card;
    // without a parent it would open as a window.
    _content->show();
    if (focused) _field->editor()->setFocus(Qt::OtherFocusReason);
}

void AmountInput::_rebuildSuggestions() {
    const QList<double> amounts = _values.gateway ? _suggestedAmounts(_values.gateway->min_amount,
                                                                      _values.gateway->max_amount)
                                                  : QList<double>();
    _suggestionBox->setVisible(!amounts.isEmpty());
    // An unchanged list keeps its buttons, so repeated setValues() calls with the same limits do
    // not rebuild the row.
    if (amounts == _suggestedShown) return;
    _suggestedShown = amounts;
    // A button may be the one being pressed right now: it goes once the press is over.
    for (TerminalButton *old : std::as_const(_suggestions)) {
        _suggestionRow->removeWidget(old);
        KitWidget::retire(old);
    }
    _suggestions.clear();
    for (const double amount : amounts) {
        auto *button = new TerminalButton(suggestionLabel(amount), TerminalButtonVariant::Secondary,
                                          TerminalButtonSize::Sm);
        button->setOnPressed([this, amount] { _pick(amount); });
        _suggestionRow->addWidget(button);
        _suggestions.append(button);
    }
}

// Puts the suggestion into the field and reports it exactly once: the flag mutes the field's own
// report, and the call at the end replaces it. That call comes last because the owner may answer
// with setValues(), which can even retire the button being pressed.
void AmountInput::_pick(double amount) {
    const QString text = formatMoney(amount, SessionManager::instance().getDecimalPlaces());
    _values.amountText = text;
    _applying = true;
    _field->setText(text);
    _applying = false;
    if (_onChanged) _onChanged(text);
}

} // namespace orvo
