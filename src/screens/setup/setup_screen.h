#pragma once

#include "data/api/api_service.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace orvo {

class LanguageDropdown;
class TerminalLabel;
class LogoBox;
class PrivacyLink;
class TerminalButton;
class TerminalCornerTag;
class TerminalFieldRow;

// First screen of a fresh installation: proves a server address answers the client API, stores
// it, loads the chosen language's strings and moves on to sign-in.
class SetupScreen : public QWidget {
    Q_OBJECT

public:
    explicit SetupScreen(QWidget *parent = nullptr);

    void render();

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
    void _layOut();

    State _state;
    ApiService _api;
    QScrollArea *_scroll;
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
