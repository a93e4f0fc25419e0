/*
 * Passes every reported balance on to the listeners through one shared object, repeats included.
 */
#include "data/api/balance_sightings.h"

namespace orvo {

BalanceSightings &BalanceSightings::instance() {
    static BalanceSightings sightings;
    return sightings;
}

void BalanceSightings::report(double amount, const QString &currency) {
    Q_EMIT seen(amount, currency);
}

} // namespace orvo
