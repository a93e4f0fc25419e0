#pragma once

#include "data/api/api_errors.h"
#include "platform/file_picker.h"

#include <QString>

#include <functional>

namespace orvo {

// What the deposit screen lends its payment panels: its translation and its actions.
struct DepositActions {
    TranslateFn t;
    std::function<void(const QString &)> copyText;
    std::function<void()> cancelDeposit;
    std::function<void(const QString &)> openUrl;
    // Sends a chosen receipt with the note the user wrote.
    std::function<void(const PickedFile &, const QString &note)> uploadProof;
};

} // namespace orvo
