#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace orvo::test {

// The first visible label under `root` that shows `value`, whole or shortened with "…"; null
// when there is none.
QLabel *labelShowing(const QWidget *root, const QString &value);

// Selects all of `label`, then copies it as a user would: Ctrl+C, or the context menu's Copy
// entry. False when nothing got selected or the menu had no Copy entry.
bool copyAllOf(QLabel *label, bool fromMenu);

} // namespace orvo::test
