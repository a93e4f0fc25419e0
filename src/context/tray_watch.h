#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace orvo {

class OrvoAppState;

// What the system tray offers while the client keeps watching orders with its window closed, and
// whether closing the window goes there at all: only when the user asked for it in the
// notifications settings, notifications are on, the desktop has a tray and some order is known
// open. Otherwise closing quits as it always did. The menu reads the balance the server last
// reported and the watch's count of open orders, in the current language; once the session has
// ended (the server refused it while the window was away) it says so instead.
class TrayWatch : public QObject {
    Q_OBJECT

public:
    enum class Entry { SignedOut, Balance, OpenOrders, Show, Quit };
    enum class CloseAction { Quit, KeepInTray };

    struct Item {
        Entry entry;
        QString text;
        // Lines that only tell something are shown but cannot be chosen.
        bool actionable;
    };

    explicit TrayWatch(OrvoAppState &state, QObject *parent = nullptr);

    // The menu from top to bottom; the balance line only once a balance was seen.
    QList<Item> items() const;
    CloseAction closeAction(bool trayAvailable) const;
    // Show asks for the window, Quit for the end of the client; the other entries do nothing.
    void trigger(Entry entry);

Q_SIGNALS:
    // The texts of items() changed: another language, balance or count of open orders.
    void changed();
    void showRequested();
    void quitRequested();

private:
    struct SeenBalance {
        double amount;
        QString currency;
        // Whoever was signed in when it was seen; another account's balance is never shown.
        std::optional<QString> account;
    };

    QString _t(const char *key, const char *fallback) const;

    OrvoAppState &_state;
    std::optional<SeenBalance> _balance;
};

} // namespace orvo
