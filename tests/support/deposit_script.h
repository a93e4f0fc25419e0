#pragma once

#include <QByteArray>
#include <QString>

// What the deposit tests script on the server: the wallet's deposit endpoints for the deposit
// "dep-1" and the replies they share.
namespace orvo::test::deposit {

inline const QString kGateways = QStringLiteral("/mobile/v1/wallet/gateways");
inline const QString kInitiate = QStringLiteral("/mobile/v1/wallet/deposit/initiate");
inline const QString kUid = QStringLiteral("dep-1");
inline const QString kStatus = QStringLiteral("/mobile/v1/wallet/deposit/status/dep-1");
inline const QString kCancel = QStringLiteral("/mobile/v1/wallet/deposit/cancel/dep-1");
inline const QString kProof = QStringLiteral("/mobile/v1/wallet/deposit/dep-1/proof");

// A crypto transfer: paid to an address, without a checkout page.
inline const QByteArray kCryptoDeposit =
    "{\"request_uid\":\"dep-1\",\"provider_metadata\":{\"method\":\"nowpayments\","
    "\"address\":\"TQ1\",\"amount\":25,\"network\":\"TRON\"}}";
inline const QByteArray kPending = "{\"status\":\"pending\",\"is_terminal\":false}";

} // namespace orvo::test::deposit
