#pragma once

#include "platform/save_dialog.h"

namespace orvo::test {

// Answers every save dialog with the path the test chose, or none for "cancelled", and keeps
// what it was asked.
class ScriptedSaveDialog : public SaveDialog {
public:
    QCoro::Task<std::optional<QString>> choosePath(QWidget *, SaveRequest request) override {
        requests.append(request);
        co_return answer;
    }

    std::optional<QString> answer;
    QList<SaveRequest> requests;
};

} // namespace orvo::test
