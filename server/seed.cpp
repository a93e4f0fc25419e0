/*
 * Fills a database with three accounts, their money movements and recovery codes, then the
 * catalogue and gateways. seedDatabase opens one transaction and drives the helpers: insertUser
 * supplies the id that the later inserts hang on, and seedHistory gives the demo user past orders.
 * Accounts start with a zero balance, and money is added through postTransaction. The plain
 * recovery codes leave only through the returned SeedResult.
 */
#include "seed.h"

#include "password_hash.h"
#include "random_token.h"
#include "seed_catalogue.h"
#include "sql.h"
#include "totp.h"
#include "wallet_ledger.h"

namespace orvo::sim {

namespace {

qint64 insertUser(const SimContext &context, const QString &username, const QString &password,
                  const QString &fullName, bool active, const QVariant &totpSecret) {
    // The salt and round count are stored with the hash, because a later password check needs the
    // same values to repeat the calculation.
    const auto hash = hashPassword(password);
    sqlExec(
        context.db,
        QStringLiteral(
            "INSERT INTO users (username, email, full_name, phone, password_hash, password_salt, "
            "password_rounds, totp_secret, is_active, balance, currency, language, timezone) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'USD', 'en', 'America/New_York')"),
        {username, username + QStringLiteral("@example.com"), fullName,
         QStringLiteral("+1 555 0100"), hash.hash, hash.salt, hash.rounds, totpSecret,
         active ? 1 : 0});
    // Reads the id back by username, so the name must be unique for this to return the row just
    // inserted.
    return sqlScalar(context.db, QStringLiteral("SELECT id FROM users WHERE username = ?"),
                     {username})
        .toLongLong();
}

QString recoveryCode() {
    // Five random bytes give ten hex digits, split in the middle, as in 3FA90-1B7C2.
    const QByteArray bytes = randomBytes(5).toHex().toUpper();
    return QString::fromLatin1(bytes.left(5) + '-' + bytes.mid(5));
}

// A short history so a fresh demo account has something in every list.
void seedHistory(const SimContext &context, qint64 userId) {
    // The five amounts, 300 - 25 - 30 + 30 - 25, add up to 250. The order prices below match the
    // two order debits, so keep them in step when changing either.
    postTransaction(context, userId, 300.0, QStringLiteral("deposit"),
                    QStringLiteral("Welcome deposit"));
    // Orders are dated from one day ago: the first is completed after an hour, the second is
    // placed a minute later and rejected.
    const qint64 past = context.now() - 86400;
    const QString insertOrder = QStringLiteral(
        "INSERT INTO orders (user_id, service_id, reference_id, imei, quantity, price, currency, "
        "status, code, comments, created_at, completed_at) VALUES (?, ?, ?, ?, 1, ?, 'USD', ?, ?, "
        "?, ?, ?)");
    postTransaction(context, userId, -25.0, QStringLiteral("order"),
                    QStringLiteral("Order ORV-100001"));
    sqlExec(context.db, insertOrder,
            {userId, 1, "ORV-100001", "356938035643809", 25.0, "completed",
             "Unlock code: <b>83920174</b><br>Enter it when the phone asks for a network PIN.",
             "Done", past, past + 3600});
    postTransaction(context, userId, -30.0, QStringLiteral("order"),
                    QStringLiteral("Order ORV-100002"));
    sqlExec(context.db, insertOrder,
            {userId, 2, "ORV-100002", "490154203237518", 30.0, "rejected", QVariant(),
             "IMEI is blacklisted", past + 60, past + 7200});
    postTransaction(context, userId, 30.0, QStringLiteral("refund"),
                    QStringLiteral("Refund for order ORV-100002"));
    postTransaction(context, userId, -25.0, QStringLiteral("adjustment"),
                    QStringLiteral("Manual balance correction"));
}

} // namespace

SeedResult seedDatabase(const SimContext &context) {
    SqlTransaction transaction(context.db);
    SeedResult result;
    const qint64 demo = insertUser(context, "demo", "demo1234", "Demo Customer", true, QVariant());
    seedHistory(context, demo);

    // Twenty bytes are 160 bits, which base32 turns into exactly 32 characters without padding.
    const QString secret = base32Encode(randomBytes(20));
    const qint64 secure =
        insertUser(context, "secure", "secure1234", "Secure Customer", true, secret);
    postTransaction(context, secure, 100.0, QStringLiteral("deposit"),
                    QStringLiteral("Welcome deposit"));
    for (int i = 0; i < 5; ++i) {
        const QString code = recoveryCode();
        // The table gets only a digest, so this list is the one place where the readable code
        // survives.
        result.recoveryCodes.append(code);
        sqlExec(context.db,
                QStringLiteral("INSERT INTO recovery_codes (user_id, code_hash) VALUES (?, ?)"),
                {secure, tokenDigest(code)});
    }
    // The inactive account is there to exercise refusals: userForToken requires is_active = 1, so
    // no session token resolves to this user.
    insertUser(context, "blocked", "blocked1234", "Blocked Customer", false, QVariant());

    seedCatalogue(context.db);
    seedGateways(context.db);
    return result;
}

} // namespace orvo::sim
