#pragma once

#include "data/api/api_errors.h"
#include "utils/guarded_task.h"

#include <QCoroTask>

class QLineEdit;
class QScrollArea;
class QWidget;

namespace orvo {

// The root state's translation for flows that outlive a screen: after the screen is gone the
// fallback text is used.
TranslateFn translatorOf(const QWidget *widget);

// Pads a scrolling body by the content padding and sizes its centred column: the whole width on
// narrow windows, at most maxDesktopWidth on wide ones. Returns whether the layout is the wide one.
bool layOutCentredColumn(QWidget *screen, QScrollArea *scroll, QWidget *column,
                         int maxDesktopWidth);

// Ctrl+F in the screen's window puts the cursor in the screen's search field, while the screen
// is the one shown.
void addFindShortcut(QWidget *screen, QLineEdit *field);

} // namespace orvo
