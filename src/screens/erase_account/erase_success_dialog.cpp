#include "screens/erase_account/erase_success_dialog.h"
#include "widgets/widget_paint.h"

#include "screens/screen_support.h"
#include "widgets/terminal/material_icon.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr QRgb kGreen = 0xFF4CAF50; // Material green 500

} // namespace

EraseSuccessDialog::EraseSuccessDialog(QWidget *parent, const QString &title,
                                       const QString &message, const QString &continueLabel)
    : ThemedDialog(parent, title, message) {
    auto *icon = new QLabel(MaterialIcon::glyph(QStringLiteral("check_circle")));
    paintLabel(icon, MaterialIcon::font(48), QColor::fromRgba(kGreen));
    if (auto *column = qobject_cast<QVBoxLayout *>(layout()))
        column->insertWidget(0, icon, 0, Qt::AlignHCenter);
    addAction(continueLabel, QDialog::Accepted);
}

void EraseSuccessDialog::reject() {}

} // namespace orvo
