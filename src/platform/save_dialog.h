#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace orvo {

// What the save dialog asks: its title, the file name it proposes and the one kind of file it
// offers ("CSV files (*.csv)"), whose suffix is added when the user types a name without one.
struct SaveRequest {
    QString title;
    QString suggestedName;
    QString filter;
    QString suffix;
};

// The system's dialog for choosing where a new file goes. It asks before replacing a file.
// Tests install a double that answers at once.
class SaveDialog {
public:
    virtual ~SaveDialog() = default;

    static SaveDialog &instance();
    static void install(std::unique_ptr<SaveDialog> dialog);

    // The chosen path; none when the user cancelled or the window went away meanwhile.
    virtual QCoro::Task<std::optional<QString>> choosePath(QWidget *parent,
                                                           SaveRequest request) = 0;
};

class NativeSaveDialog : public SaveDialog {
public:
    QCoro::Task<std::optional<QString>> choosePath(QWidget *parent, SaveRequest request) override;
};

} // namespace orvo
