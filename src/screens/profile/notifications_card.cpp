/*
 * Shows the order watch's settings as two switches and a bar of intervals, and writes each change
 * straight back to the watch. Every control takes the same path: its handler copies the watch's
 * current settings, changes one field and passes the copy to _apply(), which stores it and then
 * sets the controls from it. The card keeps no settings of its own, so one control's change is not
 * undone by another working from old values.
 */
#include "screens/profile/notifications_card.h"

#include "context/order_watch.h"
#include "screens/profile/profile_style.h"
#include "screens/screen_support.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/terminal/terminal_seg.h"
#include "widgets/terminal/terminal_switch.h"

#include <QVBoxLayout>

namespace orvo {
namespace {

// Both strings of an item are the same plain digits, so the chosen value parses with toInt() and
// has the same form as the string given to setSelected().
QList<TerminalSegItem> intervalItems() {
    QList<TerminalSegItem> items;
    for (const int minutes : WatchSettings::intervalChoices())
        items.append({QString::number(minutes), QString::number(minutes)});
    return items;
}

} // namespace

NotificationsCard::NotificationsCard(OrderWatch &watch, QWidget *parent)
    : KitWidget(parent)
    , _watch(watch)
    , _title(new TerminalLabel(QString()))
    , _notify(new TerminalSwitch)
    , _tray(new TerminalSwitch)
    , _trayRow(new QWidget)
    , _intervalLabel(new TerminalLabel(QString()))
    , _intervals(new TerminalSeg(intervalItems(), QString::number(watch.settings().intervalMinutes),
                                 [this](const QString &value) {
                                     WatchSettings settings = _watch.settings();
                                     settings.intervalMinutes = value.toInt();
                                     _apply(settings);
                                 })) {
    // The state is set before toggled is connected, so filling in the stored value does not write
    // the settings back. The tray switch below follows the same order.
    _notify->setChecked(_watch.settings().notify);
    connect(_notify, &QAbstractButton::toggled, this, [this](bool on) {
        WatchSettings settings = _watch.settings();
        settings.notify = on;
        _apply(settings);
    });
    _tray->setChecked(_watch.settings().keepInTray);
    connect(_tray, &QAbstractButton::toggled, this, [this](bool on) {
        WatchSettings settings = _watch.settings();
        settings.keepInTray = on;
        _apply(settings);
    });

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The tray switch and the gap under it share one widget, so hiding _trayRow removes both. With
    // the gap placed in the outer column, a hidden tray switch would leave 12 + 12 = 24 pixels
    // above the interval label instead of 12.
    auto *trayColumn = new QVBoxLayout(_trayRow);
    trayColumn->setContentsMargins(0, 0, 0, 0);
    trayColumn->setSpacing(0);
    trayColumn->addWidget(_tray);
    trayColumn->addSpacing(kNotificationsCard.rowGap);
    column->addWidget(_notify);
    column->addSpacing(kNotificationsCard.rowGap);
    column->addWidget(_trayRow);
    _trayRow->setVisible(_watch.settings().notify);
    column->addWidget(_intervalLabel);
    column->addSpacing(kNotificationsCard.labelGap);
    column->addWidget(_intervals, 0, Qt::AlignLeft);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(_title);
    outer->addSpacing(kProfile.labelGap);
    outer->addWidget(new TerminalCard(body, TerminalCardOptions{kNotificationsCard.padding}));
    retranslate();
}

void NotificationsCard::retranslate() {
    const TranslateFn t = translatorOf(this);
    _title->setText(t(QStringLiteral("watch.section"), QStringLiteral("Notifications")));
    _notify->setText(t(QStringLiteral("watch.notify_switch"),
                       QStringLiteral("Notify me when an order result arrives")));
    _notify->updateGeometry();
    _tray->setText(t(QStringLiteral("watch.tray_switch"),
                     QStringLiteral("Keep watching in the tray after the window is closed")));
    _tray->updateGeometry();
    _intervalLabel->setText(
        t(QStringLiteral("watch.interval"), QStringLiteral("Check interval, minutes")));
}

void NotificationsCard::_apply(const WatchSettings &settings) {
    // Storing comes first, so a handler set off by the calls below would already read the new
    // settings. setChecked() with an unchanged value emits nothing, which stops the toggled
    // handler from looping. Switching notifications off hides the tray row but leaves keepInTray
    // as it was.
    _watch.setSettings(settings);
    _notify->setChecked(settings.notify);
    _tray->setChecked(settings.keepInTray);
    _trayRow->setVisible(settings.notify);
    _intervals->setSelected(QString::number(settings.intervalMinutes));
}

} // namespace orvo
