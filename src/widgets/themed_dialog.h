#pragma once

#include "widgets/terminal/terminal_button.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace orvo {

// A window-modal dialog in the kit's look: title, message, optional body and a row of buttons,
// each closing the dialog with its own result code. Open it with open() and await finished;
// never exec() it.
class ThemedDialog : public QDialog {
    Q_OBJECT

public:
    ThemedDialog(QWidget *parent, const QString &title, const QString &message);

    void setBody(QWidget *body);
    TerminalButton *addAction(const QString &label, int result,
                              TerminalButtonVariant variant = TerminalButtonVariant::Ghost);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _restyle();

    QLabel *_title;
    QLabel *_message;
    QVBoxLayout *_column;
    QHBoxLayout *_actions;
};

} // namespace orvo
