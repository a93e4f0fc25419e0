#pragma once

#include "data/api/api_errors.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace orvo {

// What the deposit screen lends its payment panels: its translation and its actions.
struct DepositActions {
    TranslateFn t;
    std::function<void(const QString &)> copyText;
    std::function<void()> cancelDeposit;
    std::function<void(const QString &)> openUrl;
    // Called after an accepted receipt; the screen then shows its pending-review card.
    std::function<QCoro::Task<>()> onProofUploaded;
};

} // namespace orvo
