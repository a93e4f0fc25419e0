/*
 * Tells the user that the account is gone and lets them leave only through the one action, which
 * ends the dialog as accepted.
 */
#include "screens/erase_account/erase_success_dialog.h"

#include "config/terminal_style.h"
#include "screens/erase_account/erase_style.h"
#include "screens/screen_support.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/widget_paint.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvo {

EraseSuccessDialog::EraseSuccessDialog(QWidget *parent, const QString &title,
                                       const QString &message, const QString &continueLabel)
    : ThemedDialog(parent, title, message) {
    // Index 0 puts the check above whatever the base dialog has laid out.
    auto *icon = MaterialIcon::label(QStringLiteral("check_circle"), 48);
    paintLabel(icon, MaterialIcon::font(48), QColor::fromRgba(kEraseColours.success));
    if (auto *column = qobject_cast<QVBoxLayout *>(layout()))
        column->insertWidget(0, icon, 0, Qt::AlignHCenter);
    addAction(continueLabel, QDialog::Accepted);
}

// QDialog sends Escape and window closing through reject(), so an empty body keeps the dialog
// open.
void EraseSuccessDialog::reject() {}

} // namespace orvo
