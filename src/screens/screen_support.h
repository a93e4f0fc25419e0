#pragma once

#include "data/api/api_errors.h"
#include "utils/guarded_task.h"

#include <QCoroTask>

class QLineEdit;
class QWidget;

namespace orvo {

// The root state's translation for flows that outlive a screen: after the screen is gone the
// fallback text is used.
TranslateFn translatorOf(const QWidget *widget);

// Ctrl+F in the screen's window puts the cursor in the screen's search field, while the screen
// is the one shown.
void addFindShortcut(QWidget *screen, QLineEdit *field);

} // namespace orvo
