#pragma once

#include "platform/file_picker.h"

namespace orvo::test {

// Answers every request for an image with the file the test chose, or none for "cancelled".
class ScriptedFilePicker : public FilePicker {
public:
    QCoro::Task<std::optional<PickedFile>> pickImage(QWidget *) override {
        ++asked;
        co_return std::optional<PickedFile>(answer);
    }

    std::optional<PickedFile> answer;
    int asked = 0;
};

} // namespace orvo::test
