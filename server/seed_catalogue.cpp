/*
 * Writes the service groups, 140 services and five payment gateways. seedCatalogue inserts the
 * groups first, then walks through name lists and passes each service to insertService with a
 * running variant number. That number picks the IMEI rules, custom fields, delivery time and often
 * the price, so the data is varied yet identical on each run. Inserting or reordering services
 * shifts the variant of those that follow.
 */
#include "seed_catalogue.h"

#include "deposits.h"
#include "sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvo::sim {

namespace {

QString json(const QJsonObject &object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString json(const QJsonArray &array) {
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

struct Group {
    int id;
    const char *name;
    const char *type;
    const char *description;
    const char *logo;
};

// The ids are fixed here because seedCatalogue refers to groups by number. The type is repeated in
// its add calls, so both places have to agree.
const Group kGroups[] = {
    {1, "Apple iPhone Unlock", "IMEI", "Factory unlocks for iPhone by IMEI",
     "/static/logos/apple.png"},
    {2, "Samsung & Android Unlock", "IMEI", "Network unlock codes for Android phones",
     "/static/logos/android.png"},
    {3, "Carrier & Blacklist Checks", "IMEI", "Reports on carrier, warranty and blacklist",
     "/static/logos/check.png"},
    {4, "Server Credits & Tools", "SERVER", "Credits and activations for unlocking tools",
     "/static/logos/server.png"},
    {5, "Remote Services", "REMOTE", "Technician-assisted remote sessions",
     "/static/logos/remote.png"},
    {6, "Firmware Files", "FILE", "Firmware and certificate files", "/static/logos/file.png"},
};

// Cycles through six rule sets so clients meet exact lengths, ranges, a lone minimum and free
// input. The sixth is an empty object, which is stored as {} and not as NULL.
QJsonObject imeiConfigFor(int variant) {
    switch (variant % 6) {
    case 0:
        return {{"min_length", 15}, {"max_length", 15}};
    case 1:
        return {{"custom_name", "Serial number"},
                {"min_length", 8},
                {"max_length", 12},
                {"is_alphanumeric", true}};
    case 2:
        return {{"custom_name", "IMEI or serial"}, {"allow_custom", true}};
    case 3:
        return {{"min_length", 10}};
    case 4:
        return {{"custom_name", "Device ID"},
                {"custom_info", "Dial *#06# on the phone to see it"},
                {"min_length", 15},
                {"max_length", 15}};
    default:
        return {};
    }
}

// Cycles through five field sets. As 5 and 6 share no factor, pairings with the rules from
// imeiConfigFor repeat only after 30 variants.
QJsonArray customFieldsFor(int variant) {
    switch (variant % 5) {
    case 0:
        return {QJsonObject{{"name", "model"},
                            {"field_type", "text"},
                            {"description", "Phone model, e.g. A2643"},
                            {"required", true}}};
    case 1:
        return {QJsonObject{{"name", "network"},
                            {"field_type", "select"},
                            {"options", QJsonArray{"AT&T", "T-Mobile", "Verizon"}},
                            {"required", true}},
                QJsonObject{{"name", "notes"}, {"field_type", "text"}, {"required", false}}};
    case 2:
        return {QJsonObject{{"name", "country"},
                            {"field_type", "dropdown"},
                            {"options", QJsonArray{"USA", "UK", "Spain", "Mexico"}},
                            {"required", false}}};
    case 3:
        return {QJsonObject{{"name", "carrier"}, {"field_type", "select"}, {"required", true}}};
    default:
        return {};
    }
}

void insertService(const QSqlDatabase &db, int groupId, const QString &name, const QString &type,
                   double price, int variant, bool quantity) {
    // Anything that isn't IMEI counts as server, so REMOTE and FILE services get is_server = 1
    // too. They store no IMEI rules, and imeiServices in the history seeding skips them.
    const bool server = type != QStringLiteral("IMEI");
    const auto fields = customFieldsFor(variant);
    // The name is escaped because the description is HTML: AT&T becomes AT&amp;T here, while the
    // name column keeps the plain text.
    const QString description =
        QStringLiteral("<p><b>%1</b> &mdash; delivered by the panel.</p>"
                       "<ul><li>Original method</li><li>Safe for warranty</li></ul>")
            .arg(name.toHtmlEscaped());
    // Delivery time follows the variant: 5 % 4 is 1, which gives "2-12 hours". Services without a
    // quantity choice have both limits set to 1, the others allow 1 to 50. An empty field list is
    // stored as NULL.
    sqlExec(db,
            QStringLiteral(
                "INSERT INTO services (group_id, name, description, service_type, price, currency, "
                "currency_symbol, delivery_time, is_server, allow_quantity, min_quantity, "
                "max_quantity, imei_config, custom_fields, image_url) "
                "VALUES (?, ?, ?, ?, ?, 'USD', '$', ?, ?, ?, ?, ?, ?, ?, ?)"),
            {groupId, name, description, type, price,
             QStringLiteral("%1-%2 hours").arg(1 + variant % 4).arg(6 + variant % 4 * 6),
             server ? 1 : 0, quantity ? 1 : 0, quantity ? 1 : 1, quantity ? 50 : 1,
             server ? QVariant() : QVariant(json(imeiConfigFor(variant))),
             fields.isEmpty() ? QVariant() : QVariant(json(fields)),
             QStringLiteral("/static/logos/service-%1.png").arg(groupId)});
}

} // namespace

void seedCatalogue(const QSqlDatabase &db) {
    // Groups go in before the services that carry their ids.
    for (const auto &group : kGroups)
        sqlExec(db,
                QStringLiteral("INSERT INTO service_groups (id, name, service_type, description, "
                               "logo_url) VALUES (?, ?, ?, ?, ?)"),
                {group.id, QString::fromUtf8(group.name), QString::fromLatin1(group.type),
                 QString::fromUtf8(group.description), QString::fromLatin1(group.logo)});

    const char *const models[] = {"iPhone 15", "iPhone 14", "iPhone 13", "iPhone 12",
                                  "iPhone 11", "iPhone XR", "iPhone SE", "iPad"};
    const char *const carriers[] = {"AT&T USA", "T-Mobile USA", "Verizon", "Vodafone UK", "O2 UK"};
    // Captured by reference and shared by all the loops below, so it runs on from one group to the
    // next.
    int variant = 0;
    // Each service gets the next variant of input rules and fields, and a price that follows it.
    const auto add = [&db, &variant](int groupId, const QString &name, const char *type,
                                     double base, double step, int steps, bool quantity) {
        // The remainder is taken first, then multiplied: variant 8 with 7 steps of 5 costs 19.5 +
        // 1 * 5 = 24.5. steps must be at least 1 to avoid dividing by zero; a step of 0 keeps the
        // price at base.
        insertService(db, groupId, name, QString::fromLatin1(type), base + variant % steps * step,
                      variant, quantity);
        ++variant;
    };
    // Eight models times five carriers use variants 0 to 39, with prices from 19.5 to 49.5.
    for (const char *model : models)
        for (const char *carrier : carriers)
            add(1, QStringLiteral("%1 %2 Clean Unlock").arg(model, carrier), "IMEI", 19.5, 5, 7,
                false);
    const char *const brands[] = {"Samsung", "Motorola", "LG", "Xiaomi", "Huawei", "Pixel"};
    const char *const kinds[] = {"Network Code", "FRP Removal", "Carrier Unlock", "Express Code",
                                 "Premium Code"};
    // Thirty services, variants 40 to 69. The count carries on, so the first price isn't the base:
    // 40 % 9 is 4, giving 4.25 + 4 * 2.5 = 14.25.
    for (const char *brand : brands)
        for (const char *kind : kinds)
            add(2, QStringLiteral("%1 %2").arg(brand, kind), "IMEI", 4.25, 2.5, 9, false);
    const char *const checks[] = {
        "Carrier Check", "Blacklist Check", "Warranty Check", "iCloud Status", "SIM-Lock Status",
        "Full Report",   "MDM Check",       "Purchase Date",  "Model Info",    "GSMA Report"};
    for (const char *check : checks)
        add(3, QString::fromLatin1(check), "IMEI", 0.5, 0.25, 4, false);
    const char *const tools[] = {"Chimera", "Octoplus",   "Z3X", "Sigma",   "Eft",
                                 "Hydra",   "UnlockTool", "DFT", "Avenger", "Griffin"};
    // Each tool gets two services at flat prices, and only the credits can be ordered in quantity.
    for (const char *tool : tools) {
        add(4, QStringLiteral("%1 Credits").arg(tool), "SERVER", 1.0, 0, 1, true);
        add(4, QStringLiteral("%1 12-Month Activation").arg(tool), "SERVER", 49.0, 0, 1, false);
    }
    // Prices rise from 16 to 35, set through the base since the step is 0. Every fourth session
    // allows a quantity.
    for (int i = 1; i <= 20; ++i)
        add(5, QStringLiteral("Remote Unlock Session #%1").arg(i), "REMOTE", 15.0 + i, 0, 1,
            i % 4 == 0);
    // Numbers are padded to three digits, as in "Firmware Package 001", and prices cycle between 3
    // and 7.
    for (int i = 1; i <= 20; ++i)
        add(6, QStringLiteral("Firmware Package %1").arg(i, 3, 10, QLatin1Char('0')), "FILE",
            3.0 + i % 5, 0, 1, false);
}

void seedGateways(const QSqlDatabase &db) {
    const QString statement = QStringLiteral("INSERT INTO gateways (id, name, display_name, slug, "
                                             "provider_type, min_amount, max_amount, "
                                             "display_icon) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Ids are set explicitly, so a client or test can count on the same number for a gateway in
    // each seeded database.
    sqlExec(db, statement,
            {1, "card_checkout", "Card (hosted checkout)", "card-checkout", "hosted_checkout", 5.0,
             1000.0, "credit_card"});
    sqlExec(db, statement,
            {2, "crypto", "Crypto (USDT)", "crypto-usdt", "nowpayments", 10.0, 5000.0,
             "currency_bitcoin"});
    sqlExec(
        db, statement,
        {3, "binance_pay", "Binance Pay", "binance-pay", "binance_pay", 5.0, 2000.0, "qr_code"});
    // The only gateway of provider type manual, and so the only seeded one for which uploadProof
    // accepts a receipt.
    sqlExec(db, statement,
            {4, "bank_transfer", "", "bank-transfer", "manual", 20.0, 10000.0, "account_balance"});
    // Shares its provider type with gateway 3, so only the slug tells the two apart. It comes from
    // the constant in deposits.h to keep both sides equal.
    sqlExec(db, statement,
            {5, "binance_pay_checkout", "Binance Pay (checkout)",
             QString::fromLatin1(kBinanceCheckoutSlug), "binance_pay", 5.0, 2000.0, "qr_code"});
}

} // namespace orvo::sim
