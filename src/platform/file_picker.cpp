#include "platform/file_picker.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QFileInfo>

namespace orvo {
namespace {

std::unique_ptr<FilePicker> &current() {
    static std::unique_ptr<FilePicker> picker = std::make_unique<NativeFilePicker>();
    return picker;
}

// Ends the wait for the dialog whether it was answered or destroyed with its window; waiting on
// the dialog's own signal would never resume in the second case.
class DialogOutcome : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void settled();
};

} // namespace

FilePicker &FilePicker::instance() {
    return *current();
}

void FilePicker::install(std::unique_ptr<FilePicker> picker) {
    current() = std::move(picker);
}

QCoro::Task<std::optional<PickedFile>> NativeFilePicker::pickImage(QWidget *parent) {
    auto *dialog = new QFileDialog(parent ? parent->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp)"));
    dialog->setWindowModality(Qt::WindowModal);

    DialogOutcome outcome;
    std::optional<PickedFile> picked;
    QObject::connect(dialog, &QDialog::finished, &outcome, [&picked, dialog, &outcome](int result) {
        const QString path = dialog->selectedFiles().value(0);
        if (result == QDialog::Accepted && !path.isEmpty())
            picked = PickedFile{path, QFileInfo(path).fileName()};
        Q_EMIT outcome.settled();
    });
    QObject::connect(dialog, &QObject::destroyed, &outcome, &DialogOutcome::settled);
    dialog->open();
    co_await qCoro(&outcome, &DialogOutcome::settled);
    co_return picked;
}

} // namespace orvo

#include "file_picker.moc"
