/*
 * Derives the tray menu and the decision about closing the window from the order watch, the last
 * balance seen and the current language. Only the balance is stored here; the rest is read afresh
 * on each call, so a listener reacts to changed() by asking items() again. Chosen entries come
 * back through trigger(), which merely emits a request and leaves the acting to whoever is
 * connected.
 */
#include "context/tray_watch.h"

#include "context/order_watch.h"
#include "context/orvo_app_state.h"
#include "data/api/balance_sightings.h"
#include "data/repositories/session_manager.h"
#include "utils/formatters.h"

namespace orvo {

TrayWatch::TrayWatch(OrvoAppState &state, QObject *parent)
    : QObject(parent)
    , _state(state) {
    connect(&BalanceSightings::instance(), &BalanceSightings::seen, this,
            [this](double amount, const QString &currency) {
                // The account is stored with the amount because a change of account does not clear
                // _balance; items() compares the two before showing it.
                _balance = SeenBalance{amount, currency, _state.orderWatch().account()};
                Q_EMIT changed();
            });
    connect(&_state.orderWatch(), &OrderWatch::openCountChanged, this, &TrayWatch::changed);
    connect(&_state.orderWatch(), &OrderWatch::accountChanged, this, &TrayWatch::changed);
    connect(&_state, &OrvoAppState::stringsChanged, this, &TrayWatch::changed);
}

QList<TrayWatch::Item> TrayWatch::items() const {
    const OrderWatch &watch = _state.orderWatch();
    QList<Item> items;
    if (!watch.account()) {
        // The window shows sign-in by now; nothing is watched until then.
        items.append({Entry::SignedOut,
                      _t("watch.tray_signed_out", "Signed out: sign in to keep watching"), false});
    } else {
        // A balance seen while no account was signed in never matches, since watch.account() holds
        // a value in this branch.
        if (_balance && _balance->account == watch.account()) {
            // As the balance card writes it: the amount with the server's places, then the
            // currency.
            const QString amount =
                formatCurrency(_balance->amount, SessionManager::instance().getDecimalPlaces()) +
                QLatin1Char(' ') + _state.currencyFor(_balance->currency);
            items.append(
                {Entry::Balance, _t("watch.tray_balance", "Balance: %1").arg(amount), false});
        }
        items.append({Entry::OpenOrders,
                      _t("watch.tray_open_orders", "Open orders: %1").arg(watch.openCount()),
                      false});
    }
    items.append({Entry::Show, _t("watch.tray_show", "Open Orvo Client"), true});
    items.append({Entry::Quit, _t("watch.tray_quit", "Quit"), true});
    return items;
}

// All the conditions must hold together: with keepInTray on but openCount() at 0, closing still
// quits.
TrayWatch::CloseAction TrayWatch::closeAction(bool trayAvailable) const {
    const OrderWatch &watch = _state.orderWatch();
    // Without notifications nothing is checked: a client left in the tray would only wait there.
    const bool keep = trayAvailable && watch.settings().notify && watch.settings().keepInTray &&
                      watch.openCount() > 0;
    return keep ? CloseAction::KeepInTray : CloseAction::Quit;
}

void TrayWatch::trigger(Entry entry) {
    if (entry == Entry::Show) Q_EMIT showRequested();
    if (entry == Entry::Quit) Q_EMIT quitRequested();
}

// Both literals are read as Latin-1, so a character outside that set in a fallback would come out
// garbled.
QString TrayWatch::_t(const char *key, const char *fallback) const {
    return _state.t(QString::fromLatin1(key), QString::fromLatin1(fallback));
}

} // namespace orvo
