#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace orvo {

// What a click on each shown desktop message does, by the id the notification service gave the
// message. The service's signals arrive on the slots, connected by name over D-Bus.
class NotificationClicks : public QObject {
    Q_OBJECT

public:
    // The action name a click on a message's body invokes.
    static const QString kDefaultAction;

    void expect(uint id, std::function<void()> onClick);
    // The ids of the messages still waiting for a click; none is waited for afterwards.
    QList<uint> takeAll();

public Q_SLOTS:
    void actionInvoked(uint id, const QString &action);
    void activationToken(uint id, const QString &token);
    void closed(uint id, uint reason);

private:
    QHash<uint, std::function<void()>> _clicks;
    QHash<uint, QString> _tokens;
};

} // namespace orvo
