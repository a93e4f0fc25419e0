#pragma once

#include "data/api/api_errors.h"
#include "widgets/terminal/kit_widget.h"

#include <functional>

class QLabel;

namespace orvo {

class TerminalButton;
class TerminalLabel;

// The wallet's reminder of a deposit that was started and not finished, with the two ways out.
class PendingDepositCard : public KitWidget {
    Q_OBJECT

public:
    PendingDepositCard(const TranslateFn &t, std::function<void()> onCancel,
                       std::function<void()> onContinue, QWidget *parent = nullptr);

    QString title() const;
    TerminalButton *cancelButton() const { return _cancel; }
    TerminalButton *continueButton() const { return _continue; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void restyle() override;

private:
    QLabel *_icon;
    TerminalLabel *_title;
    TerminalButton *_cancel;
    TerminalButton *_continue;
};

} // namespace orvo
