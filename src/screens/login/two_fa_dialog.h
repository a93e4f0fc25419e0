#pragma once

#include "data/api/api_service.h"
#include "data/models/auth.h"

#include <QCoroTask>
#include <QDialog>

#include <optional>

class QLabel;

namespace orvo {

class TerminalButton;
class TerminalFieldRow;
class TerminalLabel;

// Asks for the second factor of a sign-in. It closes with the finished sign-in's reply, or
// without one on Cancel or back; a tap outside it never closes it, nor does back while a code is
// being checked.
class TwoFaDialog : public QDialog {
    Q_OBJECT

public:
    TwoFaDialog(QWidget *parent, QString tempToken);

    void render();
    const std::optional<LoginResponse> &response() const { return _response; }

public Q_SLOTS:
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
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
    QLabel *_shield;
    QLabel *_title;
    QLabel *_subtitle;
    TerminalLabel *_codeLabel;
    TerminalFieldRow *_code;
    TerminalButton *_cancel;
    TerminalButton *_verifyButton;
};

} // namespace orvo
