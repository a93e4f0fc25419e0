#pragma once

#include "context/order_watch_source.h"
#include "data/repositories/order_ledger.h"
#include "data/repositories/watch_settings.h"
#include "utils/translate_fn.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvo {

class PeriodicTimer;

// Follows the signed-in user's open orders and tells when one ends. It learns open orders from
// every order the client receives and, while any is known open, checks each open status the
// orders are in with one list request per page and interval; an order that left the lists is read
// once to learn how it ended, and a refusal of that one order does not fail the check. A failed
// check doubles the interval up to kMaxInterval; a good one returns it to the chosen one. At most
// one check is in flight, and a check of an account that is no longer signed in, or of a watch
// that was stopped meanwhile, is dropped on its return. Each order it knew open that moved on is
// reported to OrderSightings, for the screens showing it.
class OrderWatch : public QObject {
    Q_OBJECT

public:
    using SourceFactory = std::function<std::unique_ptr<OrderWatchSource>()>;
    static constexpr std::chrono::milliseconds kMaxInterval = std::chrono::minutes(15);
    // Pages of one status read per check: 500 open orders in one status at the panel's 50 a page.
    static constexpr int kMaxPagesPerStatus = 10;
    // Checks in a row that may refuse reading one order before the watch stops following it.
    static constexpr int kRefusalsBeforeForgetting = 3;

    // The settings are kept in the preferences store, each account's ledger in the session's
    // memory (SessionManager::sessionMemory): on disk only for a session that is kept.
    OrderWatch(SourceFactory sources, TranslateFn translate, QObject *parent = nullptr);
    ~OrderWatch() override;

    // The signed-in account (OrderLedger::accountKey), none while signed out. Another account
    // brings its own ledger; any change drops the check in flight and withdraws the results told
    // on the desktop for the account before.
    void setAccount(const std::optional<QString> &account);
    const std::optional<QString> &account() const { return _account; }
    // True while the update gate is shown: no checks meanwhile.
    void setPaused(bool paused);
    // Switching notifications off stops the checks at once; learning goes on for the badge.
    void setSettings(const WatchSettings &settings);
    const WatchSettings &settings() const { return _settings; }

    // Orders the client has just received, from any request of the signed-in account.
    void learn(const QList<OrderItem> &orders);
    void markSeen(qint64 id);
    void markAllSeen();

    int unseenCount() const { return _ledger.unseenCount(); }
    // Orders of the signed-in account known to be open.
    int openCount() const { return int(_ledger.openIds().size()); }
    const OrderLedger &ledger() const { return _ledger; }
    bool isChecking() const { return _checking; }
    std::chrono::milliseconds interval() const { return _interval; }

Q_SIGNALS:
    // Signed in, signed out or another account: account() changed.
    void accountChanged();
    void unseenCountChanged(int count);
    void openCountChanged(int count);
    // A notification was clicked: the window comes forward showing `location`.
    void openRequested(const QString &location);

private:
    std::chrono::milliseconds _baseInterval() const;
    bool _mayCheck() const;
    void _updateTimer();
    void _dropCheck();
    void _start();
    QCoro::Task<> _check();
    QCoro::Task<bool> _runCheck(int serial);
    QCoro::Task<bool> _readOrder(qint64 id, int serial);
    void _announce(const QList<OrderItem> &ended);
    void _saveLedger();
    void _reportOpenCount();

    SourceFactory _sources;
    TranslateFn _translate;
    WatchSettings _settings;
    OrderLedger _ledger;
    std::optional<QString> _account;
    bool _paused = false;
    // A 401 or 426 answered a check: nothing more until the session or the gate changes.
    bool _halted = false;
    PeriodicTimer *_timer;
    std::chrono::milliseconds _interval;
    std::chrono::milliseconds _timerInterval{0};
    std::unique_ptr<OrderWatchSource> _source;
    bool _checking = false;
    // Bumped whenever the check in flight must be forgotten.
    int _serial = 0;
    // Orders that ended while a check ran, told together once it is done.
    QList<OrderItem> _endedInCheck;
    // Orders whose reading was refused, with how many checks in a row refused it.
    QHash<qint64, int> _refusals;
    int _reportedOpenCount = 0;
};

} // namespace orvo
