/*
 * Follows orders from open to ended and works out which changes to announce. learn() compares each
 * copy with the status last held in _open; when an order ends, its id moves to _unseen and _ended,
 * and markSeen() or markAllSeen() later takes it out of _unseen. These calls change memory only: a
 * change reaches the preferences through save(), as JSON that load() reads back.
 */
#include "data/repositories/order_ledger.h"

#include "data/models/order_status.h"
#include "data/repositories/preferences_store.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvo {
namespace {

// Results nobody opens pile up no further than this; the oldest are dropped first.
constexpr qsizetype kMaxUnseen = 100;
// Enough for a bulk run's orders to end and for their stale copies to pass; an order older than
// this many endings has long left every list and page a screen could still hold.
constexpr qsizetype kMaxEnded = 500;

// An id already present keeps its place, so repeating it does not make it newer. With a bound of
// 100, the 101st id pushes out the one at the front, the oldest.
void appendBounded(QList<qint64> &ids, qint64 id, qsizetype bound) {
    if (!ids.contains(id)) ids.append(id);
    if (ids.size() > bound) ids.remove(0, ids.size() - bound);
}

QJsonArray idArray(const QList<qint64> &ids) {
    QJsonArray array;
    for (const qint64 id : ids)
        array.append(double(id));
    return array;
}

QList<qint64> idList(const QJsonValue &stored) {
    QList<qint64> ids;
    for (const QJsonValue &id : stored.toArray())
        if (id.isDouble()) ids.append(qint64(id.toDouble()));
    return ids;
}

} // namespace

QString OrderLedger::accountKey(const QString &server, const QString &user) {
    // The newline separates the two parts, so "ab" with "c" and "a" with "bc" give different keys.
    // The first 24 hex digits are 96 bits of the hash.
    const QByteArray digest =
        QCryptographicHash::hash((server + u'\n' + user).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("order_watch_") + QString::fromLatin1(digest.toHex().left(24));
}

OrderLedger::Learned OrderLedger::learn(const QList<OrderItem> &orders) {
    Learned learned;
    for (const OrderItem &order : orders) {
        // Compared in lower case, so a change of letter case alone is not a change of status.
        const QString status = order.status.toLower();
        const QString before = _open.value(order.id);
        if (isOpenOrderStatus(status)) {
            if (before == status || _ended.contains(order.id)) continue;
            _open.insert(order.id, status);
            learned.modified = true;
            if (!before.isEmpty()) learned.changed.append(order);
            continue;
        }
        // Also stops a repeated end: the first copy removed the id from _open, so a second one
        // announces nothing.
        if (before.isEmpty()) continue;
        _open.remove(order.id);
        appendBounded(_unseen, order.id, kMaxUnseen);
        appendBounded(_ended, order.id, kMaxEnded);
        learned.modified = true;
        learned.changed.append(order);
        learned.ended.append(order);
    }
    return learned;
}

bool OrderLedger::forget(qint64 id) {
    // Unlike an end found by learn(), this leaves no unseen result and no ended id.
    return _open.remove(id) > 0;
}

bool OrderLedger::markSeen(qint64 id) {
    return _unseen.removeOne(id);
}

bool OrderLedger::markAllSeen() {
    if (_unseen.isEmpty()) return false;
    _unseen.clear();
    return true;
}

QStringList OrderLedger::openStatuses() const {
    QStringList statuses;
    for (const QString &status : openOrderStatuses())
        for (const QString &known : _open)
            if (known == status) {
                statuses.append(status);
                break;
            }
    return statuses;
}

OrderLedger OrderLedger::load(const PreferencesStore &store, const QString &account) {
    OrderLedger ledger;
    ledger._key = account;
    // A missing or unreadable entry gives an empty object, and so an empty ledger that still has
    // its key.
    const QJsonObject stored =
        QJsonDocument::fromJson(store.value(account).toString().toUtf8()).object();
    const QJsonObject open = stored.value(QLatin1String("open")).toObject();
    for (auto it = open.begin(); it != open.end(); ++it) {
        bool ok = false;
        const qint64 id = it.key().toLongLong(&ok);
        const QString status = it.value().toString();
        if (ok && isOpenOrderStatus(status)) ledger._open.insert(id, status);
    }
    ledger._unseen = idList(stored.value(QLatin1String("unseen")));
    ledger._ended = idList(stored.value(QLatin1String("ended")));
    return ledger;
}

void OrderLedger::save(PreferencesStore &store) const {
    if (_key.isEmpty()) return;
    if (_open.isEmpty() && _unseen.isEmpty() && _ended.isEmpty()) {
        store.remove(_key);
        return;
    }
    QJsonObject open;
    for (auto it = _open.begin(); it != _open.end(); ++it)
        open.insert(QString::number(it.key()), it.value());
    const QJsonObject stored{{QStringLiteral("open"), open},
                             {QStringLiteral("unseen"), idArray(_unseen)},
                             {QStringLiteral("ended"), idArray(_ended)}};
    store.setValue(_key, QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
}

} // namespace orvo
