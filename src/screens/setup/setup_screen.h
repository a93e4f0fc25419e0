#pragma once

#include "data/api/api_service.h"
#include "widgets/page.h"

#include <QCoroTask>

class QLabel;

namespace orvo {

class PageColumn;
class LanguageDropdown;
class TerminalLabel;
class LogoBox;
class PrivacyLink;
class TerminalButton;
class TerminalCornerTag;
class TerminalFieldRow;

// First screen of a fresh installation: proves a server address answers the client API, stores
// it, loads the chosen language's strings and moves on to sign-in.
class SetupScreen : public Page {
    Q_OBJECT

public:
    explicit SetupScreen(QWidget *parent = nullptr);

    void render() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct State {
        bool busy = false;
        QString error;
        QString serverName;
        QString language;
    };

    void _startTest();
    QCoro::Task<> _testConnection();
    void _pickLanguage(const QString &code);
    QCoro::Task<> _applyLanguage(QString code);
    void _layOut();

    State _state;
    ApiService _api;
    PageColumn *_scroll;
    QWidget *_column;
    LogoBox *_logo;
    TerminalLabel *_languageLabel;
    LanguageDropdown *_language;
    QLabel *_title;
    QLabel *_subtitle;
    TerminalLabel *_addressLabel;
    TerminalFieldRow *_address;
    QWidget *_serverCard;
    QLabel *_serverName;
    TerminalCornerTag *_serverTag;
    TerminalButton *_connect;
    PrivacyLink *_privacy;
};

} // namespace orvo
