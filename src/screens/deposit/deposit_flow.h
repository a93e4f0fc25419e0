#pragma once

#include "data/api/api_service.h"
#include "platform/file_picker.h"
#include "screens/deposit/deposit_state.h"
#include "utils/translate_fn.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

namespace orvo {

class PeriodicTimer;

// A manual transfer's receipt on its way to the server.
struct ProofUpload {
    bool uploading = false;
    QString error; // empty: none shown
};

// The deposit's work without its widgets: the gateway list, the start of a payment, the status
// poll and its timer, the cancellation, the continuation of a stored deposit and the receipt
// upload. Its owner draws state() and proofUpload() again on every `changed`.
class DepositFlow : public QObject {
    Q_OBJECT

public:
    static constexpr int kPollIntervalMs = 4000;
    static constexpr int kMaxPolls = 150;

    // `requestedId` names the stored deposit to continue; `t` gives the texts of the errors.
    DepositFlow(std::optional<QString> requestedId, TranslateFn t, QObject *parent = nullptr);

    const DepositState &state() const { return _state; }
    const ProofUpload &proofUpload() const { return _proof; }

    // Loads the gateways and, at the same time, continues the requested stored deposit.
    void start();

    // The field draws its own text, so only clearing a shown error is announced.
    void setAmountText(const QString &text);
    void selectGateway(const GatewayItem &gateway);
    // Starts the payment through the selected gateway; nothing while one is being started.
    void pay();
    // Another full run of polls after the last one gave up.
    void retryPolling();
    // The user confirmed: the server is told (its answer does not matter) and the deposit dropped.
    void cancel();
    // Sends the chosen receipt with the note; nothing while a receipt is on its way.
    void uploadProof(const PickedFile &file, const QString &note);

Q_SIGNALS:
    void changed();
    // The followed payment reached its end (or an administrator's review) with this status.
    void ended(const DepositStatusResponse &status);

private:
    QCoro::Task<> _loadGateways();
    void _restorePendingDeposit();
    QCoro::Task<> _initiateDeposit();
    void _startPolling();
    void _onTick();
    QCoro::Task<> _pollOnce();
    QCoro::Task<> _cancelDeposit();
    QCoro::Task<> _uploadProof(PickedFile file, QString note);
    void _onProofUploaded();

    DepositState _state;
    ProofUpload _proof;
    TranslateFn _t;
    ApiService _api;
    PeriodicTimer *_pollTimer;
};

} // namespace orvo
