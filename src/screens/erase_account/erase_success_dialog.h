#pragma once

#include "widgets/themed_dialog.h"

namespace orvo {

// Tells the user the account is gone. There is nothing to go back to, so neither Escape nor a
// click beside it closes it: only "Continue" does.
class EraseSuccessDialog : public ThemedDialog {
    Q_OBJECT

public:
    EraseSuccessDialog(QWidget *parent, const QString &title, const QString &message,
                       const QString &continueLabel);

    void reject() override;
};

} // namespace orvo
