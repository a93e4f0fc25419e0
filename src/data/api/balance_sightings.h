#pragma once

#include <QObject>
#include <QString>

namespace orvo {

// Where the balance the server last reported is told, whoever asked for it (the profile of the
// home screen, the wallet's balance), so parts that show it outside the screens need no request of
// their own.
class BalanceSightings : public QObject {
    Q_OBJECT

public:
    static BalanceSightings &instance();

    void report(double amount, const QString &currency);

Q_SIGNALS:
    // Delivered before the operation that received the balance hands it on.
    void seen(double amount, const QString &currency);
};

} // namespace orvo
