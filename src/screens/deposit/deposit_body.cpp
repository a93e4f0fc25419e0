/*
 * Rules without side effects that pick the one body the deposit screen shows and tell when polling
 * may stop.
 */
#include "screens/deposit/deposit_body.h"

#include "screens/deposit/instructions/metadata_text.h"

namespace orvo {

bool endsPolling(const DepositStatusResponse &status) {
    return status.is_terminal || status.status == QLatin1String("under_review");
}

DepositBody chooseBody(const DepositState &state) {
    // Tried first because an accepted receipt leaves the deposit in the state, which would
    // otherwise keep its instructions on screen.
    if (state.proofUploaded) return DepositBody::PendingReview;
    if (state.lastStatus && endsPolling(*state.lastStatus)) return DepositBody::Result;
    // An empty payment_url still counts as one: only its absence means instructions.
    if (state.deposit && !state.deposit->payment_url) return DepositBody::Instructions;
    // The gateway list matters only without a deposit: a restored payment shows while the list is
    // still loading.
    if (!state.deposit) {
        if (state.loadingGateways) return DepositBody::Loading;
        if (state.gateways.isEmpty()) return DepositBody::NoGateways;
        return DepositBody::Form;
    }
    return DepositBody::Checkout;
}

InstructionKind instructionKindOf(const DepositInitResponse &deposit) {
    const QString method = metadataText(deposit.provider_metadata, {"method"});
    if (method == QLatin1String("manual_payment")) return InstructionKind::Manual;
    if (method == QLatin1String("binance_pay")) return InstructionKind::Binance;
    // Any other method text falls through to here.
    return InstructionKind::Crypto;
}

} // namespace orvo
