#pragma once

#include "data/models/wallet.h"
#include "screens/screen_support.h"

class QWidget;

namespace orvo {

// Tells the desktop that a followed deposit has ended, with the result card's own title, when
// the user is looking elsewhere: nothing while the screen's window is the active one.
void notifyDepositEnded(const QWidget *screen, const DepositStatusResponse &status,
                        const TranslateFn &t);

} // namespace orvo
