/*
 * Composes one picture from two separate grabs. The window with its sheet and notice is grabbed
 * first, then the dialog is rendered alone and painted over that image. Colours come from the
 * active TerminalStyle, so the caller must set it before the call.
 */
#include "overlay_sheet.h"

#include "config/terminal_style.h"
#include "widgets/bottom_sheet.h"
#include "widgets/notice.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/themed_dialog.h"

#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 640;

QWidget *sheetContent() {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new TerminalLabel(QStringLiteral("Select gateway")));
    column->addWidget(new TerminalFieldRow(
        {.label = QStringLiteral("Amount"), .hint = QStringLiteral("10.00"), .mono = true}));
    auto *pay = new TerminalButton(QStringLiteral("Continue"));
    pay->setOnPressed([] {});
    pay->setFullWidth(true);
    column->addWidget(pay);
    return content;
}

} // namespace

QImage renderOverlaySheet() {
    QWidget window;
    QPalette background = window.palette();
    background.setColor(QPalette::Window, QColor::fromRgba(TerminalStyle::instance().palette().bg));
    window.setPalette(background);
    window.setAutoFillBackground(true);
    window.resize(kWidth, kHeight);
    window.show();

    auto *sheet = new BottomSheet(&window, sheetContent());
    sheet->open();
    Notice::show(&window, QStringLiteral("Copied to clipboard"), Notice::Duration::Short);
    // The grab follows open() and show() directly, with no wait for an animation. The gallery's
    // main() turns on reduced motion beforehand for this reason.
    QImage picture = window.grab().toImage();

    // Declared after window and therefore destroyed before it, so the parent does not try to
    // delete an object that lives on the stack.
    ThemedDialog dialog(&window, QStringLiteral("Erase account"),
                        QStringLiteral("Your orders and balance history will be removed. This "
                                       "cannot be undone."));
    dialog.addAction(QStringLiteral("Cancel"), 0);
    dialog.addAction(QStringLiteral("Erase"), 1, TerminalButtonVariant::Primary);
    // Leaves 24 pixels free on both sides: 420 - 48 is 372, and the centring below gives (420 -
    // 372) / 2 = 24.
    dialog.setFixedWidth(kWidth - 48);
    dialog.adjustSize();
    // grab() renders a widget that has not been shown, so the dialog needs no screen position and
    // no event loop.
    const QPixmap box = dialog.grab();
    QPainter p(&picture);
    p.drawPixmap((kWidth - box.width()) / 2, 80, box);
    return picture;
}

} // namespace orvo
