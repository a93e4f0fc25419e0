#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QWidget;

namespace orvo {

// Font and text colour of a plain label.
void paintLabel(QLabel *label, const QFont &font, const QColor &color);

// The page colour behind a screen.
void paintPage(QWidget *page);

} // namespace orvo
