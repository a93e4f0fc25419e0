/*
 * Raises a desktop notification about an ended deposit, unless the application is active and the
 * screen's window has the focus.
 */
#include "screens/deposit/deposit_notice.h"

#include "context/orvo_app_state.h"
#include "platform/desktop_notifier.h"
#include "screens/deposit/panels/terminal_result_card.h"

#include <QGuiApplication>
#include <QStringList>
#include <QWidget>

namespace orvo {

void notifyDepositEnded(const QWidget *screen, const DepositStatusResponse &status,
                        const TranslateFn &t) {
    const bool watching = QGuiApplication::applicationState() == Qt::ApplicationActive &&
                          screen->window()->isActiveWindow();
    if (watching) return;
    const ResultLook look = resultLookFor(status.status);
    // Collects up to two lines, so a missing display text or amount leaves no blank line in the
    // notice.
    QStringList body;
    if (!status.status_display.isEmpty()) body << status.status_display;
    // Tests whether an amount is present, not its value: a credited 0 is still shown.
    if (status.amount_credited)
        body << creditedAmountText(
            *status.amount_credited,
            OrvoAppState::of(screen).currencyFor(status.currency_requested.value_or(QString())));
    DesktopNotifier::instance().notify(t(look.titleKey, look.title), body.join(QLatin1Char('\n')));
}

} // namespace orvo
