/*
 * Keeps one replaceable save dialog for the process; the native one builds a Qt file dialog from
 * the request and suspends until chosenFile() answers.
 */
#include "platform/save_dialog.h"

#include "platform/file_dialog_wait.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace orvo {
namespace {

std::unique_ptr<SaveDialog> &current() {
    static std::unique_ptr<SaveDialog> dialog = std::make_unique<NativeSaveDialog>();
    return dialog;
}

// The documents folder where the desktop has one, else the home folder.
QString startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name a documents folder that was never created, so its existence is checked too.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

SaveDialog &SaveDialog::instance() {
    return *current();
}

void SaveDialog::install(std::unique_ptr<SaveDialog> dialog) {
    // The former dialog is destroyed here: a reference from instance() must not be kept across
    // this call.
    current() = std::move(dialog);
}

QCoro::Task<std::optional<QString>> NativeSaveDialog::choosePath(QWidget *parent,
                                                                 SaveRequest request) {
    // Attached to the whole window rather than to the widget inside it; without a parent it stands
    // alone.
    auto *dialog = new QFileDialog(parent ? parent->window() : nullptr, request.title,
                                   startFolder(), request.filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(request.suffix);
    dialog->selectFile(request.suggestedName);
    co_return co_await chosenFile(dialog);
}

} // namespace orvo
