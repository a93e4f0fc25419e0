#pragma once

#include "utils/api_errors.h"

#include <QColor>
#include <QFont>

class QLabel;
class QWidget;

namespace orvo {

// The root state's translation for flows that outlive a screen: after the screen is gone the
// fallback text is used.
TranslateFn translatorOf(const QWidget *widget);

// Font and text colour of a plain label.
void paintLabel(QLabel *label, const QFont &font, const QColor &color);

// The page colour behind a screen.
void paintPage(QWidget *page);

} // namespace orvo
