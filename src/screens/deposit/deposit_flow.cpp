/*
 * Drives a deposit from the gateway list to its end. A payment enters _state either through pay(),
 * which checks the amount and asks the server, or from the stored deposit that start() looks up.
 * Both then run the same timer, whose ticks fetch the status until it ends the polling, the polls
 * run out, a receipt is accepted or the user cancels. The requests are coroutines that can
 * overlap, so code after a co_await must expect _state to have changed meanwhile. Listeners learn
 * of new values through changed and read them from the accessors.
 */
#include "screens/deposit/deposit_flow.h"

#include "data/api/api_errors.h"
#include "data/api/api_exception.h"
#include "data/repositories/session_manager.h"
#include "platform/app_lifecycle.h"
#include "platform/periodic_timer.h"
#include "screens/deposit/amount_check.h"
#include "screens/deposit/deposit_body.h"
#include "screens/deposit/instructions/receipt_file.h"
#include "utils/guarded_task.h"

#include <chrono>

namespace orvo {
namespace {

const QString kUploadErrorKey = QStringLiteral("deposit.upload_proof_error_generic");
const QString kUploadErrorText = QStringLiteral("Error uploading receipt");

// The start and its record in the session store as one step: once the server has the payment the
// wallet offers to continue it, even when the flow is gone by the time the answer arrives.
QCoro::Task<DepositInitResponse> initiateAndStore(ApiService &api, DepositInitRequest request) {
    DepositInitResponse reply = co_await api.initiateDeposit(std::move(request));
    SessionManager::instance().savePendingDeposit(reply.request_uid, reply.toJson());
    co_return reply;
}

// The local deposit is dropped whatever the server said, and also when the flow is gone by then.
QCoro::Task<> cancelAndForget(ApiService &api, QString requestUid) {
    // Without an id there is nothing to cancel on the server, but the stored deposit is still
    // cleared.
    if (!requestUid.isEmpty()) {
        try {
            co_await api.cancelDeposit(requestUid);
        } catch (const std::exception &) {
            // The server's answer changes nothing here.
        }
    }
    SessionManager::instance().clearPendingDeposit();
}

} // namespace

DepositFlow::DepositFlow(std::optional<QString> requestedId, TranslateFn t, QObject *parent)
    : QObject(parent)
    , _t(std::move(t))
    , _pollTimer(PeriodicTimer::create(this)) {
    _state.requestedId = std::move(requestedId);
    connect(_pollTimer, &PeriodicTimer::tick, this, &DepositFlow::_onTick);
    connect(&AppLifecycle::instance(), &AppLifecycle::resumed, this, [this] {
        // An extra poll on return to the application, so that the user need not wait for the next
        // tick. It does not count towards pollAttempts.
        if (_state.polling) runDetached(_pollOnce());
    });
}

void DepositFlow::start() {
    runDetached(_loadGateways());
    _restorePendingDeposit();
}

void DepositFlow::setAmountText(const QString &text) {
    _state.amountText = text;
    if (_state.amountError.isEmpty()) return;
    _state.amountError.clear();
    Q_EMIT changed();
}

void DepositFlow::selectGateway(const GatewayItem &gateway) {
    _state.selectedGateway = gateway;
    // The error may quote the limits of the gateway selected before.
    _state.amountError.clear();
    Q_EMIT changed();
}

void DepositFlow::pay() {
    if (!_state.selectedGateway || _state.initiating) return;
    runDetached(_initiateDeposit());
}

void DepositFlow::retryPolling() {
    _state.pollExhausted = false;
    _state.polling = true;
    // This sends no request itself; the first one goes out with the timer's next tick.
    _startPolling();
    Q_EMIT changed();
}

void DepositFlow::cancel() {
    runDetached(_cancelDeposit());
}

void DepositFlow::uploadProof(const PickedFile &file, const QString &note) {
    if (_proof.uploading) return;
    runDetached(_uploadProof(file, note));
}

QCoro::Task<> DepositFlow::_loadGateways() {
    try {
        _state.gateways = co_await guarded(this, _api.getGateways());
    } catch (const std::exception &) {
        // A failed list shows as no gateways.
    }
    // Reached after success and failure alike. If it stayed true, chooseBody would keep answering
    // Loading as long as there is no deposit.
    _state.loadingGateways = false;
    Q_EMIT changed();
}

void DepositFlow::_restorePendingDeposit() {
    if (!_state.requestedId || _state.requestedId->isEmpty()) return;
    try {
        const auto stored = SessionManager::instance().getPendingDeposit();
        if (!stored) return;
        DepositInitResponse deposit = DepositInitResponse::fromJson(*stored);
        // A stored deposit with another id is not the one asked for: it stays in the store and the
        // form is shown.
        if (deposit.request_uid != *_state.requestedId) return;
        _state.deposit = std::move(deposit);
        _state.polling = true;
        _startPolling();
    } catch (const std::exception &) {
        // An unreadable stored deposit leaves the ordinary form.
    }
}

QCoro::Task<> DepositFlow::_initiateDeposit() {
    // No co_await lies between this check and initiating = true below, so two quick presses cannot
    // both start a payment.
    if (!_state.selectedGateway || _state.initiating) co_return;
    const auto checked = checkAmount(_state.amountText, *_state.selectedGateway, _t);
    if (const QString *error = std::get_if<QString>(&checked)) {
        _state.amountError = *error;
        Q_EMIT changed();
        co_return;
    }
    _state.amountError.clear();
    _state.initiating = true;
    Q_EMIT changed();

    // The text alternative has returned above, so the variant holds a double here. The request is
    // fixed before the wait; later typing or another selection does not alter it.
    const DepositInitRequest request{_state.selectedGateway->id, std::get<double>(checked)};
    QString failure;
    try {
        _state.deposit = co_await guarded(this, initiateAndStore(_api, request));
        // The end of an earlier deposit, if left here, would make chooseBody show that result in
        // place of the new payment.
        _state.lastStatus.reset();
        _state.polling = true;
        _startPolling();
    } catch (const ApiException &error) {
        // The server's own words when it answered; a reply without any still says something.
        const QString message = error.message.trimmed();
        failure =
            error.statusCode && !message.isEmpty() ? error.message : errorMessageFor(error, _t);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // A failed start shares the amount field's error line, since the form has a single error text.
    if (!failure.isEmpty()) _state.amountError = failure;
    _state.initiating = false;
    Q_EMIT changed();
}

void DepositFlow::_startPolling() {
    _pollTimer->stop();
    // Each start gets the full count again: 150 polls at 4000 ms cover about ten minutes.
    _state.pollAttempts = 0;
    _state.pollExhausted = false;
    _pollTimer->start(std::chrono::milliseconds(kPollIntervalMs));
}

void DepositFlow::_onTick() {
    ++_state.pollAttempts;
    // Ticks 1 to 150 each send a request; tick 151 stops the timer and sends none. A reply still
    // on its way then is handled by _pollOnce as usual.
    if (_state.pollAttempts > kMaxPolls) {
        _pollTimer->stop();
        _state.polling = false;
        _state.pollExhausted = true;
        Q_EMIT changed();
        return;
    }
    // Ticks do not wait for each other: a slow reply does not hold back the next request.
    runDetached(_pollOnce());
}

QCoro::Task<> DepositFlow::_pollOnce() {
    if (!_state.deposit || _state.deposit->request_uid.isEmpty()) co_return;
    // A copy, because the deposit may be reset or replaced while the request is out.
    const QString requestUid = _state.deposit->request_uid;
    try {
        DepositStatusResponse status = co_await guarded(this, _api.getDepositStatus(requestUid));
        // A reply for a deposit the user has cancelled or replaced meanwhile is no news.
        if (!_state.deposit || _state.deposit->request_uid != requestUid) co_return;
        const bool ends = endsPolling(status);
        // Ticks overlap, so a second reply may repeat an end already reported.
        const bool newlyEnded = ends && !(_state.lastStatus && endsPolling(*_state.lastStatus));
        // newlyEnded must be worked out before this line overwrites the status it compares with.
        // When two overlapping replies both say under_review, the first finds no ended status and
        // gives true, the second finds the first one stored and gives false, so ended is emitted
        // once.
        _state.lastStatus = std::move(status);
        if (ends) {
            _pollTimer->stop();
            _state.polling = false;
            SessionManager::instance().clearPendingDeposit();
        }
        // The state is announced before ended, so a view that draws on changed already shows the
        // result when the end is reported.
        Q_EMIT changed();
        if (newlyEnded) Q_EMIT ended(*_state.lastStatus);
    } catch (const std::exception &) {
        // The next tick asks again.
    }
}

QCoro::Task<> DepositFlow::_cancelDeposit() {
    // With no deposit the empty id makes cancelAndForget skip the server call.
    const QString requestUid = _state.deposit ? _state.deposit->request_uid : QString();
    co_await guarded(this, cancelAndForget(_api, requestUid));
    // Polling went on while the server was asked. A status reply that arrives after the reset
    // below finds no matching deposit and is dropped by _pollOnce.
    _pollTimer->stop();
    _state.deposit.reset();
    _state.lastStatus.reset();
    _state.polling = false;
    _state.pollExhausted = false;
    _state.proofUploaded = false;
    // A receipt error belonged to the dropped deposit.
    _proof = {};
    Q_EMIT changed();
}

QCoro::Task<> DepositFlow::_uploadProof(PickedFile file, QString note) {
    if (_proof.uploading || !_state.deposit) co_return;
    Receipt receipt = readReceipt(file);
    switch (receipt.problem) {
    case ReceiptProblem::None:
        break;
    case ReceiptProblem::Unreadable:
        _proof.error = _t(kUploadErrorKey, kUploadErrorText);
        break;
    case ReceiptProblem::TooLarge:
        _proof.error = _t(QStringLiteral("deposit.upload_proof_error_size"),
                          QStringLiteral("Image too large (max 10 MB)"));
        break;
    case ReceiptProblem::NotAnImage:
        _proof.error = _t(QStringLiteral("deposit.upload_proof_error_format"),
                          QStringLiteral("Only JPEG, PNG, GIF or WebP images allowed"));
        break;
    }
    // A receipt that fails the local check ends here with its error and without a request, and
    // uploading has not been set yet.
    if (receipt.problem != ReceiptProblem::None) {
        Q_EMIT changed();
        co_return;
    }

    _proof.uploading = true;
    _proof.error.clear();
    Q_EMIT changed();
    const QString trimmed = note.trimmed();
    // A note of nothing but spaces is sent as no note at all.
    const std::optional<QString> sentNote =
        trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
    QString failure;
    try {
        // A reply of false is a refusal without an exception and gets the generic upload error
        // below.
        const bool accepted =
            co_await guarded(this, _api.uploadDepositProof(std::move(receipt.bytes), file.name,
                                                           sentNote, _state.deposit->request_uid));
        if (accepted) {
            _onProofUploaded();
        } else {
            failure = _t(kUploadErrorKey, kUploadErrorText);
        }
    } catch (const ApiException &error) {
        const QString message = error.message.trimmed();
        // The server's trimmed words come first when there is a status code. Otherwise
        // errorMessageFor chooses, and the map hands it the upload's own text for a 404.
        failure =
            !message.isEmpty() && error.statusCode
                ? message
                : errorMessageFor(
                      error, _t, QHash<int, QString>{{404, _t(kUploadErrorKey, kUploadErrorText)}});
    } catch (const std::exception &) {
        failure = _t(kUploadErrorKey, kUploadErrorText);
    }
    if (!failure.isEmpty()) _proof.error = failure;
    // Cleared on success and failure alike, because uploadProof ignores further receipts while it
    // is set.
    _proof.uploading = false;
    Q_EMIT changed();
}

void DepositFlow::_onProofUploaded() {
    // The deposit itself stays in _state; proofUploaded is what moves the screen on to
    // PendingReview. With the stored copy cleared, it can no longer be restored from there.
    _pollTimer->stop();
    SessionManager::instance().clearPendingDeposit();
    _state.proofUploaded = true;
    _state.polling = false;
    _state.pollExhausted = false;
    Q_EMIT changed();
}

} // namespace orvo
