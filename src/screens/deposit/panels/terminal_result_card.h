#pragma once

#include "data/api/api_errors.h"
#include "data/models/wallet.h"
#include "screens/deposit/panels/outcome_badge.h"
#include "widgets/terminal/kit_widget.h"

#include <QColor>

#include <functional>
#include <optional>

class QLabel;

namespace orvo {

class TerminalButton;
class TerminalCornerTag;

// How a finished deposit looks, chosen by its status code as the server wrote it (compared
// exactly: "COMPLETED" is not "completed").
struct ResultLook {
    QString titleKey;
    QString title;
    ResultTone tone;
    QString icon;
    QString extraKey; // empty: no extra line
    QString extra;
};

ResultLook resultLookFor(const std::optional<QString> &status);

// "$12.50 USD": the credited amount with the session's decimal places and the currency code.
QString creditedAmountText(double amount, const QString &currencyCode);

// The outcome of a followed deposit: an icon in a tinted circle, the title, the server's
// wording of the status, the credited amount when known, and Back.
class TerminalResultCard : public KitWidget {
    Q_OBJECT

public:
    TerminalResultCard(DepositStatusResponse status, TranslateFn t, std::function<void()> onClose,
                       QWidget *parent = nullptr);

    const ResultLook &look() const { return _look; }
    QString title() const;
    // Empty when the look has none.
    QString extraLine() const;
    QString statusText() const;
    // Empty when nothing was credited.
    QString creditedText() const;
    QColor toneColor() const;
    TerminalButton *backButton() const { return _back; }

protected:
    void restyle() override;

private:
    ResultLook _look;
    QLabel *_title;
    QLabel *_extra = nullptr;
    TerminalCornerTag *_status;
    QLabel *_credited = nullptr;
    TerminalButton *_back;
};

} // namespace orvo
