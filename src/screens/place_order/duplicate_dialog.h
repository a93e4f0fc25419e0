#pragma once

#include "data/api/api_errors.h"
#include "data/models/order.h"
#include "widgets/themed_dialog.h"

namespace orvo {

class TerminalButton;

// The server reported a similar order still pending: its reference and status, and the choice
// to place this one anyway (accepted) or not (rejected, also by Escape).
class DuplicateDialog : public ThemedDialog {
    Q_OBJECT

public:
    DuplicateDialog(QWidget *parent, const DuplicateOrderWarning &warning, const TranslateFn &t);

    TerminalButton *cancelButton() const { return _cancel; }
    TerminalButton *confirmButton() const { return _confirm; }

private:
    TerminalButton *_cancel;
    TerminalButton *_confirm;
};

} // namespace orvo
