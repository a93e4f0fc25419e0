#pragma once

#include "data/api/api_service.h"
#include "data/models/auth.h"
#include "widgets/themed_dialog.h"

#include <QCoroTask>

#include <optional>

namespace orvo {

class TerminalButton;
class TerminalFieldRow;
class TerminalLabel;

// Asks for the second factor of a sign-in. It closes with the finished sign-in's reply, or
// without one on Cancel or back; a tap outside it never closes it, nor does back while a code is
// being checked.
class TwoFaDialog : public ThemedDialog {
    Q_OBJECT

public:
    TwoFaDialog(QWidget *parent, QString tempToken);

    void render();
    const std::optional<LoginResponse> &response() const { return _response; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct State {
        bool verifying = false;
        QString error;
    };

    void _startVerify();
    QCoro::Task<> _verify();

    QString _tempToken;
    State _state;
    std::optional<LoginResponse> _response;
    ApiService _api;
    TerminalLabel *_codeLabel;
    TerminalFieldRow *_code;
    TerminalButton *_cancel;
    TerminalButton *_verifyButton;
};

} // namespace orvo
