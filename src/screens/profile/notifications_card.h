#pragma once

#include "data/repositories/watch_settings.h"
#include "widgets/terminal/kit_widget.h"

namespace orvo {

class OrderWatch;
class TerminalLabel;
class TerminalSeg;
class TerminalSwitch;

// The order watch's settings: whether a result arriving is told on the desktop, whether closing
// the window leaves the client watching in the tray, and how often the open orders are checked.
// A change takes effect at once. Staying in the tray is offered only while notifications are on:
// without them nothing is checked, so there would be nothing to stay for.
class NotificationsCard : public KitWidget {
    Q_OBJECT

public:
    explicit NotificationsCard(OrderWatch &watch, QWidget *parent = nullptr);

    TerminalSwitch *notifySwitch() const { return _notify; }
    TerminalSwitch *traySwitch() const { return _tray; }
    TerminalSeg *intervalBar() const { return _intervals; }

protected:
    void retranslate() override;

private:
    void _apply(const WatchSettings &settings);

    OrderWatch &_watch;
    TerminalLabel *_title;
    TerminalSwitch *_notify;
    TerminalSwitch *_tray;
    QWidget *_trayRow;
    TerminalLabel *_intervalLabel;
    TerminalSeg *_intervals;
};

} // namespace orvo
