#pragma once

#include "data/api/api_service.h"
#include "screens/erase_account/erase_form.h"
#include "widgets/page.h"

#include <QCoroTask>

#include <optional>

class QLabel;

namespace orvo {

class PageColumn;
class EraseButton;
class EraseWarningCard;
class TerminalButton;
class TerminalFieldRow;
class TerminalLabel;

// Deletes the account on the server once the user has typed the phrase and given the password
// (and a code with two-factor). Nothing local is touched before the server has confirmed.
class EraseAccountScreen : public Page {
    Q_OBJECT

public:
    explicit EraseAccountScreen(QWidget *parent = nullptr);

    void render() override;

    EraseForm form() const;
    bool isBusy() const { return _state.busy; }
    const QString &error() const { return _state.error; }
    TerminalFieldRow *passwordField() const { return _password; }
    TerminalFieldRow *codeField() const { return _code; }
    TerminalFieldRow *phraseField() const { return _phrase; }
    EraseButton *deleteButton() const { return _delete; }
    TerminalButton *cancelButton() const { return _cancel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct State {
        bool busy = false;
        QString error;
        std::optional<UserProfile> profile;
    };

    QCoro::Task<> _loadProfile();
    QCoro::Task<> _confirmAndErase();
    void _showSuccessDialog();
    void _edited();
    void _close();
    void _layOut();

    State _state;
    ApiService _api;
    PageColumn *_scroll;
    QWidget *_column;
    EraseWarningCard *_warning;
    TerminalLabel *_passwordLabel;
    TerminalFieldRow *_password;
    TerminalLabel *_codeLabel;
    TerminalFieldRow *_code;
    TerminalLabel *_phraseLabel;
    TerminalFieldRow *_phrase;
    QLabel *_error;
    EraseButton *_delete;
    TerminalButton *_cancel;
};

} // namespace orvo
