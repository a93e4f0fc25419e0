#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace orvo::sim {

struct ValidOrder {
    QString imei; // empty for services without a main input
    int quantity = 1;
    QJsonObject customData;
};

// Checks an order request against the service the way the panel does; on a refusal returns
// nothing and fills `problem` with the text for the 422 reply.
std::optional<ValidOrder> validateOrder(const QJsonObject &service, const QJsonObject &body,
                                        QString &problem);

} // namespace orvo::sim
