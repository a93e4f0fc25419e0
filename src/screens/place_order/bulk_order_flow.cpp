/*
 * Sends a list of orders through a small window of parallel requests and records the outcome of
 * each in _results. start() fills the window through _pump(), and a reply updates its result,
 * frees its slot and calls _resume(), which sends more, signals the change and checks for the end.
 * A reported duplicate goes to _asked, and sending pauses until that list is empty again. _halt()
 * closes the run early, but requests already sent are still awaited, so finished() comes after the
 * last of them.
 */
#include "screens/place_order/bulk_order_flow.h"

#include "data/api/api_errors.h"
#include "data/api/api_exception.h"
#include "screens/place_order/order_form_logic.h"
#include "utils/guarded_task.h"

#include <QElapsedTimer>

#include <algorithm>
#include <exception>
#include <utility>

namespace orvo {
namespace {

// NotSent counts neither here nor in answered(): a stopped run can therefore finish while its done
// count stays below the total.
bool unanswered(const BulkResult &result) {
    return result.state == BulkLineState::Waiting || result.state == BulkLineState::Sending ||
           result.state == BulkLineState::Asking;
}

bool answered(const BulkResult &result) {
    return result.state == BulkLineState::Placed || result.state == BulkLineState::Skipped ||
           result.state == BulkLineState::Failed;
}

// Panels answer a lack of funds with 402 or, some of them, with another refusal naming it.
bool lacksBalance(const ApiException &failure) {
    return failure.statusCode == 402 ||
           failure.message.contains(QLatin1String("insufficient balance"), Qt::CaseInsensitive);
}

BulkOrderFlow::Clock steadyClock() {
    QElapsedTimer timer;
    timer.start();
    // The timer is copied into the function, so copies of the clock count from the same moment;
    // only differences between readings matter.
    return [timer] { return timer.elapsed(); };
}

} // namespace

BulkOrderFlow::BulkOrderFlow(ServiceItem service, const QList<BulkLine> &lines, qint64 quantity,
                             QMap<QString, QString> customValues, TranslateFn t, Clock clock,
                             QObject *parent)
    : QObject(parent)
    , _service(std::move(service))
    , _quantity(quantity)
    , _customValues(std::move(customValues))
    , _t(std::move(t))
    , _clock(clock ? std::move(clock) : steadyClock()) {
    for (const BulkLine &line : lines) {
        if (!line.valid()) continue;
        BulkResult result;
        result.line = line.number;
        result.entry = line.entry;
        _results.append(result);
    }
}

void BulkOrderFlow::start() {
    if (_started) return;
    _started = true;
    _startedAt = _clock();
    _resume();
}

void BulkOrderFlow::cancel() {
    if (!isSending()) return;
    _halt(BulkStop::Cancelled);
    _resume();
}

bool BulkOrderFlow::asksForChoice() const {
    return !_asked.isEmpty() && !_choice;
}

std::optional<int> BulkOrderFlow::askedLine() const {
    // An unset choice also differs from PerLine, so no single line is offered until the run-wide
    // question is answered.
    if (_asked.isEmpty() || _choice != DuplicateChoice::PerLine) return std::nullopt;
    return _asked.constFirst().index;
}

std::optional<DuplicateOrderWarning> BulkOrderFlow::askedWarning() const {
    if (_asked.isEmpty()) return std::nullopt;
    return _asked.constFirst().warning;
}

void BulkOrderFlow::chooseDuplicates(DuplicateChoice choice) {
    if (!asksForChoice()) return;
    _choice = choice;
    // The list is emptied before the answers are applied, so the loop walks its own copy, and
    // _pump() finds no open question when _resume() runs.
    if (choice != DuplicateChoice::PerLine)
        for (const Asked &asked : std::exchange(_asked, {}))
            _answer(asked, choice == DuplicateChoice::PlaceAll);
    _resume();
}

void BulkOrderFlow::decideLine(bool place) {
    if (!askedLine()) return;
    _answer(_asked.takeFirst(), place);
    _resume();
}

int BulkOrderFlow::done() const {
    return int(std::count_if(_results.cbegin(), _results.cend(), answered));
}

std::optional<qint64> BulkOrderFlow::remainingMs() const {
    const int answeredLines = done();
    if (!_started || _stop != BulkStop::None || answeredLines == 0 || isFinished())
        return std::nullopt;
    const auto left = std::count_if(_results.cbegin(), _results.cend(), unanswered);
    // The average time per answered line is applied to the rest: 3 lines answered in 6000 ms with
    // 7 left gives 14000 ms. The test above rules out a division by zero.
    return (_clock() - _startedAt) * left / answeredLines;
}

bool BulkOrderFlow::isFinished() const {
    // With no results this holds as soon as the run starts, so an empty run finishes inside
    // start().
    return _started && std::none_of(_results.cbegin(), _results.cend(), unanswered);
}

void BulkOrderFlow::_pump() {
    // A question pauses the run: the answer may change what the next lines send.
    while (_stop == BulkStop::None && _asked.isEmpty() && _inFlight < kMaxInFlight &&
           _next < total())
        _launch(_next++, _choice == DuplicateChoice::PlaceAll);
}

void BulkOrderFlow::_launch(int index, bool forceDuplicate) {
    // State and count change before the request starts, so the loop in _pump() sees the slot as
    // taken.
    _results[index].state = BulkLineState::Sending;
    ++_inFlight;
    runDetached(_send(index, forceDuplicate));
}

QCoro::Task<> BulkOrderFlow::_send(int index, bool forceDuplicate) {
    const CreateOrderRequest request = orderRequestFor(
        _service, OrderFormValues{_results.at(index).entry, _quantity, _customValues},
        forceDuplicate);
    try {
        const OrderItem order = co_await guarded(this, _api.createOrder(request));
        // The result is looked up after the await, not held across it: if the owner copied the
        // list meanwhile, this access detaches it and an older reference could point into the
        // copy.
        BulkResult &result = _results[index];
        result.state = BulkLineState::Placed;
        result.orderId = order.id;
        result.reference = order.reference_id;
        result.orderStatus = order.status;
    } catch (const DuplicateOrderException &duplicate) {
        _onDuplicate(index, duplicate.warning);
    } catch (const RequestCancelled &) {
        co_return; // the flow is going away with its service
    } catch (const ApiException &failure) {
        BulkResult &result = _results[index];
        result.state = BulkLineState::Failed;
        result.error = failure.statusCode ? failure.message : errorMessageFor(failure, _t);
        // The line is already Failed here, and _halt() rewrites only waiting and asking lines, so
        // its error is kept.
        if (lacksBalance(failure))
            _halt(BulkStop::Balance, failure.message);
        else if (failure.statusCode == 401)
            _halt(BulkStop::SignedOut);
        else if (failure.statusCode == 426)
            _halt(BulkStop::UpdateRequired);
    } catch (const std::exception &) {
        BulkResult &result = _results[index];
        result.state = BulkLineState::Failed;
        result.error =
            _t(QStringLiteral("mobile.connection_failed"), QStringLiteral("Connection error"));
    }
    // A duplicate sent again by _onDuplicate() has taken its own slot by now, so this gives back
    // just the slot of the answered request before _pump() counts.
    --_inFlight;
    _resume();
}

void BulkOrderFlow::_onDuplicate(int index, const DuplicateOrderWarning &warning) {
    BulkResult &result = _results[index];
    // After a stop nobody will be asked again. Marking the line Asking would leave it unanswered
    // for good, and the run would never finish.
    if (_stop != BulkStop::None) {
        result.state = BulkLineState::NotSent;
    } else if (_choice == DuplicateChoice::PlaceAll) {
        // Sent before the choice was made; it now goes again with the choice.
        _launch(index, true);
    } else if (_choice == DuplicateChoice::SkipAll) {
        _skip(index, warning);
    } else {
        // Two requests can be out at once, so a second duplicate may join the list while the first
        // is still being asked about.
        result.state = BulkLineState::Asking;
        _asked.append(Asked{index, warning});
    }
}

void BulkOrderFlow::_answer(const Asked &asked, bool place) {
    if (place)
        _launch(asked.index, true);
    else
        _skip(asked.index, asked.warning);
}

void BulkOrderFlow::_skip(int index, const DuplicateOrderWarning &warning) {
    BulkResult &result = _results[index];
    result.state = BulkLineState::Skipped;
    const QString existing = warning.existing_order_ref.value_or(QString());
    result.error =
        existing.isEmpty()
            ? _t(QStringLiteral("bulk.skipped"), QStringLiteral("Skipped: duplicate"))
            : _t(QStringLiteral("bulk.skipped_ref"), QStringLiteral("Skipped: duplicate of %1"))
                  .arg(existing);
}

void BulkOrderFlow::_halt(BulkStop reason, const QString &message) {
    // The first reason stands: if the other request in flight also fails with a stopping error, it
    // does not replace the reason or message shown.
    if (_stop != BulkStop::None) return;
    _stop = reason;
    _stopMessage = message;
    _asked.clear();
    // Lines being sent are left alone, since the server may still place them; their replies set
    // the final state.
    for (BulkResult &result : _results)
        if (result.state == BulkLineState::Waiting || result.state == BulkLineState::Asking)
            result.state = BulkLineState::NotSent;
}

void BulkOrderFlow::_resume() {
    // Sending comes first so that listeners to changed() already see the new Sending lines, and
    // the end is checked last so that finished() follows the final changed().
    _pump();
    Q_EMIT changed();
    _settle();
}

void BulkOrderFlow::_settle() {
    if (_finishAnnounced || !isFinished()) return;
    _finishAnnounced = true;
    Q_EMIT finished();
}

} // namespace orvo
