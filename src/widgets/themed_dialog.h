#pragma once

#include "utils/translate_fn.h"
#include "widgets/terminal/terminal_button.h"

#include <QDialog>
#include <QRgb>

#include <functional>
#include <utility>
#include <vector>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace orvo {

class TerminalStyle;

// One text of a dialog: its key in the string tables and the English text used without one. An
// empty key marks a text shown as given, such as a server's message.
struct DialogText {
    QString key;
    QString fallback;
};

// A window-modal dialog in the kit's look: title (with an optional icon before it), message,
// optional body and a row of buttons, each closing the dialog with its own result code or
// running its own action. Its texts are written again whenever the language changes. Open it
// with open() and await finished; never exec() it.
class ThemedDialog : public QDialog {
    Q_OBJECT

public:
    // The icon's colour in the active style.
    using IconTint = std::function<QRgb(const TerminalStyle &)>;

    ThemedDialog(QWidget *parent, const QString &title, const QString &message);
    ThemedDialog(QWidget *parent, TranslateFn translate, DialogText title, DialogText message = {});

    void setTitleIcon(const QString &name, IconTint tint);
    void setBody(QWidget *body);
    TerminalButton *addAction(const QString &label, int result,
                              TerminalButtonVariant variant = TerminalButtonVariant::Ghost);
    TerminalButton *addAction(DialogText label, int result,
                              TerminalButtonVariant variant = TerminalButtonVariant::Ghost);
    TerminalButton *addAction(DialogText label, std::function<void()> onPressed,
                              TerminalButtonVariant variant = TerminalButtonVariant::Ghost);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text(const DialogText &text) const;
    void _restyle();
    void _retranslate();

    TranslateFn _translate;
    DialogText _titleText;
    DialogText _messageText;
    IconTint _iconTint;
    std::vector<std::pair<TerminalButton *, DialogText>> _buttons;
    QLabel *_icon;
    QLabel *_title;
    QLabel *_message;
    QVBoxLayout *_column;
    QHBoxLayout *_actions;
};

} // namespace orvo
