#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace orvo {

// One file the user chose; its content is not read yet, so the caller can refuse a file by its
// size before loading it.
struct PickedFile {
    QString path;
    QString name;
};

// The system's file dialog for one image. Tests install a double that answers at once.
class FilePicker {
public:
    virtual ~FilePicker() = default;

    static FilePicker &instance();
    static void install(std::unique_ptr<FilePicker> picker);

    // None when the user cancelled or the window went away while the dialog was open.
    virtual QCoro::Task<std::optional<PickedFile>> pickImage(QWidget *parent) = 0;
};

class NativeFilePicker : public FilePicker {
public:
    QCoro::Task<std::optional<PickedFile>> pickImage(QWidget *parent) override;
};

} // namespace orvo
