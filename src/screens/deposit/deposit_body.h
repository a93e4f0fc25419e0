#pragma once

#include "screens/deposit/deposit_state.h"

namespace orvo {

// What fills the deposit screen, in the order the rules are tried.
enum class DepositBody {
    PendingReview, // a receipt was accepted
    Result,        // the followed payment ended (or waits for review)
    Instructions,  // a started deposit paid outside a checkout page
    Loading,       // gateways not loaded yet
    NoGateways,
    Form,
    Checkout, // a started deposit with a checkout page
};

enum class InstructionKind { Manual, Binance, Crypto };

// The first rule that applies to the state wins.
DepositBody chooseBody(const DepositState &state);
// Which payment instructions a deposit without a checkout page shows, by its method.
InstructionKind instructionKindOf(const DepositInitResponse &deposit);
// True when a status ends the polling: final, or handed to an administrator.
bool endsPolling(const DepositStatusResponse &status);

} // namespace orvo
