#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QFileDialog;

namespace orvo {

// Opens `dialog` and waits for it: the path chosen, or none when the user cancelled or the dialog
// was destroyed with its window before it was answered (waiting on the dialog's own signal would
// never resume in that case). The dialog deletes itself once closed.
QCoro::Task<std::optional<QString>> chosenFile(QFileDialog *dialog);

} // namespace orvo
