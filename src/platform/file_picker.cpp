/*
 * Keeps one replaceable process-wide picker, whose native version shows a file dialog and returns
 * the chosen path with its bare file name.
 */
#include "platform/file_picker.h"

#include "platform/file_dialog_wait.h"

#include <QFileDialog>
#include <QFileInfo>

namespace orvo {
namespace {

std::unique_ptr<FilePicker> &current() {
    static std::unique_ptr<FilePicker> picker = std::make_unique<NativeFilePicker>();
    return picker;
}

} // namespace

FilePicker &FilePicker::instance() {
    return *current();
}

void FilePicker::install(std::unique_ptr<FilePicker> picker) {
    current() = std::move(picker);
}

QCoro::Task<std::optional<PickedFile>> NativeFilePicker::pickImage(QWidget *parent) {
    // Window modality blocks the parent's top-level window, so that window is used rather than the
    // widget itself.
    auto *dialog = new QFileDialog(parent ? parent->window() : nullptr);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp)"));
    // The dialog deletes itself once closed and must not be touched after this line.
    const std::optional<QString> path = co_await chosenFile(dialog);
    if (!path) co_return std::nullopt;
    co_return PickedFile{*path, QFileInfo(*path).fileName()};
}

} // namespace orvo
