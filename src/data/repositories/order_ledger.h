#pragma once

#include "data/models/order.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace orvo {

class PreferencesStore;

// What the order watch remembers for one account on one server, across restarts: the orders last
// seen open with their status, the ended ones whose result the user has not looked at yet, and
// the ids of the orders that ended lately. An order first seen in an end state is never
// announced; the ended ids are what keep a stale copy that still says "open" (a page loaded
// before the order ended, a saved list) from reopening an order and announcing it again.
class OrderLedger {
public:
    struct Learned {
        // Orders last seen open whose status moved, the ended ones included.
        QList<OrderItem> changed;
        // Those of them that moved from open to an end state.
        QList<OrderItem> ended;
        // Whether anything worth saving changed.
        bool modified = false;
    };

    // Remembers nothing: the ledger of no account.
    OrderLedger() = default;
    // What `store` kept for `account` (see accountKey).
    static OrderLedger load(const PreferencesStore &store, const QString &account);
    // Keeps it under its account; the ledger of no account keeps nothing.
    void save(PreferencesStore &store) const;

    // One account on one server; the stored key never holds the token.
    static QString accountKey(const QString &server, const QString &user);

    Learned learn(const QList<OrderItem> &orders);
    // An order the server no longer has; false when it was not known open.
    bool forget(qint64 id);
    // False when the order had no unseen result.
    bool markSeen(qint64 id);
    // False when there was no unseen result.
    bool markAllSeen();

    int unseenCount() const { return int(_unseen.size()); }
    bool isUnseen(qint64 id) const { return _unseen.contains(id); }
    bool hasOpen() const { return !_open.isEmpty(); }
    QList<qint64> openIds() const { return _open.keys(); }
    // Empty for an order not known to be open.
    QString openStatusOf(qint64 id) const { return _open.value(id); }
    // The distinct statuses of the open orders, in the order of openOrderStatuses().
    QStringList openStatuses() const;

private:
    QString _key;
    QMap<qint64, QString> _open;
    QList<qint64> _unseen;
    // Oldest first; bounded, so the ledger does not grow with the account's history.
    QList<qint64> _ended;
};

} // namespace orvo
