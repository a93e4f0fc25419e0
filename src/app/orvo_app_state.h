#pragma once

#include "data/models/user.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace orvo {

class Router;
class ThemeController;

// The one root state of the application, reachable from every screen through of().
class OrvoAppState : public QObject {
    Q_OBJECT

public:
    // The state above `widget`. Asking from outside the application is a programming error.
    static OrvoAppState &of(const QWidget *widget);

    QString t(const QString &key, const std::optional<QString> &fallback = {}) const;
    QString currencyFor(const QString &fallback = {}) const;
    QString currentLocale() const;
    QCoro::Task<> changeLanguage(QString code);
    // Every live screen re-renders in the current strings at once.
    void updateStrings();

    Router &router();
    ThemeController &themeController();
    const std::optional<SiteConfig> &siteConfig() const;

Q_SIGNALS:
    // Screens connect render() to this: the language or the server's strings changed.
    void stringsChanged();
};

} // namespace orvo
