#include "platform/file_dialog_wait.h"

#include <QCoroSignal>
#include <QFileDialog>

namespace orvo {
namespace {

// Ends the wait whether the dialog was answered or destroyed.
class DialogOutcome : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void settled();
};

} // namespace

QCoro::Task<std::optional<QString>> chosenFile(QFileDialog *dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    DialogOutcome outcome;
    std::optional<QString> chosen;
    // The selection is read while the dialog still exists: it deletes itself once closed.
    QObject::connect(dialog, &QDialog::finished, &outcome, [&chosen, dialog, &outcome](int result) {
        const QString path = dialog->selectedFiles().value(0);
        if (result == QDialog::Accepted && !path.isEmpty()) chosen = path;
        Q_EMIT outcome.settled();
    });
    QObject::connect(dialog, &QObject::destroyed, &outcome, &DialogOutcome::settled);
    dialog->open();
    co_await qCoro(&outcome, &DialogOutcome::settled);
    co_return chosen;
}

} // namespace orvo

#include "file_dialog_wait.moc"
