#include "context/order_watch.h"

#include "context/watch_notice.h"
#include "data/api/api_exception.h"
#include "data/api/order_sightings.h"
#include "data/models/json_value.h"
#include "data/repositories/session_manager.h"
#include "platform/desktop_notifier.h"
#include "platform/periodic_timer.h"
#include "utils/guarded_task.h"

#include <QPointer>
#include <QSet>

#include <algorithm>
#include <exception>
#include <utility>

namespace orvo {

OrderWatch::OrderWatch(SourceFactory sources, TranslateFn translate, QObject *parent)
    : QObject(parent)
    , _sources(std::move(sources))
    , _translate(std::move(translate))
    , _settings(WatchSettings::load(SessionManager::instance().preferences()))
    , _timer(PeriodicTimer::create(this))
    , _interval(_baseInterval()) {
    connect(_timer, &PeriodicTimer::tick, this, [this] { runDetached(_check()); });
}

OrderWatch::~OrderWatch() {
    _dropCheck();
}

void OrderWatch::setAccount(const std::optional<QString> &account) {
    if (account == _account) return;
    _dropCheck();
    // The results told on the desktop belong to the session that ends here.
    if (_account) DesktopNotifier::instance().withdrawClickable();
    _account = account;
    _halted = false;
    _refusals.clear();
    _interval = _baseInterval();
    _ledger = account ? OrderLedger::load(SessionManager::instance().sessionMemory(), *account)
                      : OrderLedger();
    Q_EMIT accountChanged();
    Q_EMIT unseenCountChanged(_ledger.unseenCount());
    _reportOpenCount();
    _updateTimer();
}

void OrderWatch::setPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _halted = false;
    if (paused) _dropCheck();
    _updateTimer();
}

void OrderWatch::setSettings(const WatchSettings &settings) {
    const bool newInterval = settings.intervalMinutes != _settings.intervalMinutes;
    _settings = settings;
    _settings.save(SessionManager::instance().preferences());
    if (!_settings.notify) _dropCheck();
    if (newInterval) _interval = _baseInterval();
    _updateTimer();
}

void OrderWatch::learn(const QList<OrderItem> &orders) {
    if (!_account) return;
    const OrderLedger::Learned learned = _ledger.learn(orders);
    if (learned.modified) _saveLedger();
    _reportOpenCount();
    for (const OrderItem &order : learned.changed)
        OrderSightings::instance().reportMove(order);
    if (!learned.ended.isEmpty()) {
        Q_EMIT unseenCountChanged(_ledger.unseenCount());
        if (_checking)
            _endedInCheck.append(learned.ended);
        else
            _announce(learned.ended);
    }
    _updateTimer();
}

void OrderWatch::markSeen(qint64 id) {
    if (!_ledger.markSeen(id)) return;
    _saveLedger();
    Q_EMIT unseenCountChanged(_ledger.unseenCount());
}

void OrderWatch::markAllSeen() {
    if (!_ledger.markAllSeen()) return;
    _saveLedger();
    Q_EMIT unseenCountChanged(0);
}

void OrderWatch::_saveLedger() {
    _ledger.save(SessionManager::instance().sessionMemory());
}

void OrderWatch::_reportOpenCount() {
    const int count = openCount();
    if (count == _reportedOpenCount) return;
    _reportedOpenCount = count;
    Q_EMIT openCountChanged(count);
}

std::chrono::milliseconds OrderWatch::_baseInterval() const {
    return std::chrono::minutes(_settings.intervalMinutes);
}

bool OrderWatch::_mayCheck() const {
    return _account && !_paused && !_halted && _settings.notify;
}

void OrderWatch::_updateTimer() {
    if (!_mayCheck() || !_ledger.hasOpen()) {
        _timer->stop();
        return;
    }
    if (_timer->isActive() && _timerInterval == _interval) return;
    _timerInterval = _interval;
    _timer->start(_interval);
}

// Forgets the check in flight: its source goes, which abandons its requests, and whatever it
// would still learn is dropped by the serial.
void OrderWatch::_dropCheck() {
    ++_serial;
    _checking = false;
    _endedInCheck.clear();
    _source.reset();
}

QCoro::Task<> OrderWatch::_check() {
    if (_checking || !_mayCheck() || !_ledger.hasOpen()) co_return;
    _checking = true;
    if (!_source) _source = _sources();
    const int serial = _serial;
    const bool done = co_await _runCheck(serial);
    if (serial != _serial) co_return;
    _checking = false;
    const QList<OrderItem> ended = std::exchange(_endedInCheck, {});
    _interval = done ? _baseInterval() : std::min(_interval * 2, kMaxInterval);
    if (_halted) {
        _dropCheck();
    } else {
        _announce(ended);
    }
    _updateTimer();
}

// One round: every page of each open status the orders are in, then a read of each order that is
// in none of them. False when a request failed for the whole server; what was learned until then
// still counts.
QCoro::Task<bool> OrderWatch::_runCheck(int serial) {
    OrderWatchSource &source = *_source;
    try {
        QSet<qint64> listed;
        // A status with more pages than a check reads cannot tell which of its orders ended.
        QSet<QString> unsure;
        for (const QString &status : _ledger.openStatuses()) {
            for (int page = 1;; ++page) {
                const auto reply = co_await guarded(this, source.openOrders(status, page));
                if (serial != _serial) co_return false;
                learn(reply.items);
                for (const OrderItem &order : reply.items)
                    listed.insert(order.id);
                if (reply.items.isEmpty() || page >= reply.total_pages) break;
                if (page == kMaxPagesPerStatus) {
                    unsure.insert(status);
                    break;
                }
            }
        }
        // Ids ascend with age, so the oldest are read first.
        for (const qint64 id : _ledger.openIds()) {
            const QString status = _ledger.openStatusOf(id);
            if (status.isEmpty() || listed.contains(id) || unsure.contains(status)) continue;
            if (!co_await _readOrder(id, serial)) co_return false;
        }
    } catch (const ApiException &error) {
        if (serial == _serial && (error.statusCode == 401 || error.statusCode == 426))
            _halted = true;
        co_return false;
    } catch (const std::exception &) {
        co_return false;
    }
    co_return true;
}

namespace {

// Statuses that refuse one order, not the session or the server: the rest of the check goes on.
bool refusesOnlyThisOrder(const ApiException &error) {
    if (!error.statusCode) return false;
    const int status = *error.statusCode;
    return status >= 400 && status < 500 && status != 401 && status != 408 && status != 426 &&
           status != 429;
}

bool saysGone(const ApiException &error) {
    return error.statusCode == 404 || error.statusCode == 410;
}

} // namespace

// Reads one order that left the lists. A refusal of that order alone, or a reply about it that
// cannot be read, skips it for this check; the order is forgotten when the panel says it is gone
// or keeps refusing it. False when the check was dropped meanwhile.
QCoro::Task<bool> OrderWatch::_readOrder(qint64 id, int serial) {
    bool refused = false;
    bool gone = false;
    try {
        const OrderItem order = co_await guarded(this, _source->order(id));
        if (serial != _serial) co_return false;
        _refusals.remove(id);
        learn({order});
        co_return true;
    } catch (const ApiException &error) {
        if (serial != _serial || !refusesOnlyThisOrder(error)) throw;
        refused = true;
        gone = saysGone(error);
    } catch (const MalformedReply &) {
        if (serial != _serial) co_return false;
        refused = true;
    }
    if (refused && (gone || ++_refusals[id] >= kRefusalsBeforeForgetting)) {
        _refusals.remove(id);
        if (_ledger.forget(id)) {
            _saveLedger();
            _reportOpenCount();
        }
    }
    co_return true;
}

void OrderWatch::_announce(const QList<OrderItem> &ended) {
    if (ended.isEmpty() || !_settings.notify) return;
    const WatchNotice notice = WatchNotice::forEnded(ended, _translate);
    QList<qint64> ids;
    for (const OrderItem &order : ended)
        ids.append(order.id);
    DesktopNotifier::instance().notifyClickable(
        notice.title, notice.body,
        [watch = QPointer(this), account = _account, ids, location = notice.location] {
            if (!watch || watch->_account != account) return;
            for (const qint64 id : ids)
                watch->markSeen(id);
            Q_EMIT watch->openRequested(location);
        });
}

} // namespace orvo
