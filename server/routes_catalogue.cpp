/*
 * Serves the service catalogue as JSON: the group list, a filtered and paged service list, and
 * single services. Each handler runs SQL against the sim's database and turns rows into objects,
 * with services going through one shared column list and one row reader. The single-service lookup
 * is also exported, so order creation works from the same object a client sees. Stored image paths
 * become full addresses on the way out.
 */
#include "catalogue.h"
#include "json_reply.h"
#include "paging.h"
#include "routes.h"
#include "sql.h"

#include <QJsonDocument>

namespace orvo::sim {

namespace {

// The order is a contract with serviceJson, which reads these by position: s.id is 0, g.name is 8,
// g.logo_url is 17. Inserting a column in the middle shifts every later index. Queries using the
// list must alias services as s and service_groups as g.
const QString kServiceColumns = QStringLiteral(
    "s.id, s.name, s.description, s.service_type, s.price, s.currency, s.currency_symbol, "
    "s.delivery_time, g.name, s.group_id, s.is_server, s.allow_quantity, s.min_quantity, "
    "s.max_quantity, s.imei_config, s.custom_fields, s.image_url, g.logo_url");

// Logos are stored as paths of the sim and published under the address it listens on, so they
// load whatever port it was given; the client does not resolve relative logo addresses.
QString publicUrl(const SimContext &context, const QString &stored) {
    // Just a leading slash triggers the prefix, so an empty value stays empty and a full address
    // passes unchanged.
    return stored.startsWith(u'/') ? context.baseUrl + stored : stored;
}

QJsonObject serviceJson(const SimContext &context, const QSqlQuery &row) {
    QJsonObject service{{"id", row.value(0).toLongLong()},
                        {"name", row.value(1).toString()},
                        {"description", row.value(2).toString()},
                        {"service_type", row.value(3).toString()},
                        {"price", row.value(4).toDouble()},
                        {"currency", row.value(5).toString()},
                        {"currency_symbol", row.value(6).toString()},
                        {"delivery_time", row.value(7).toString()},
                        {"group_name", row.value(8).toString()},
                        {"group_id", row.value(9).toLongLong()},
                        {"is_server", row.value(10).toBool()},
                        {"allow_quantity", row.value(11).toBool()},
                        {"min_quantity", row.value(12).toInt()},
                        {"max_quantity", row.value(13).toInt()},
                        {"image_url", publicUrl(context, row.value(16).toString())},
                        {"group_logo_url", publicUrl(context, row.value(17).toString())}};
    // A NULL column leaves the key out instead of sending null. Stored text that does not parse as
    // a JSON object comes out as an empty object.
    if (!row.value(14).isNull())
        service.insert("imei_config",
                       QJsonDocument::fromJson(row.value(14).toByteArray()).object());
    if (!row.value(15).isNull())
        service.insert("custom_fields",
                       QJsonDocument::fromJson(row.value(15).toByteArray()).array());
    return service;
}

HttpReply groups(const SimContext &context) {
    auto query = sqlExec(context.db, QStringLiteral("SELECT id, name, service_type, description, "
                                                    "logo_url FROM service_groups ORDER BY id"));
    QJsonArray list;
    while (query.next())
        list.append(QJsonObject{{"id", query.value(0).toLongLong()},
                                {"name", query.value(1).toString()},
                                {"service_type", query.value(2).toString()},
                                {"description", query.value(3).toString()},
                                {"logo_url", publicUrl(context, query.value(4).toString())}});
    return jsonReply(QJsonObject{{"groups", list}});
}

HttpReply services(const SimContext &context, const HttpRequest &request) {
    const auto page = pageFrom(request, 50);
    // The always-true condition lets every filter below append " AND ..." without knowing whether
    // it is the first. Each filter must add its values in the same order as its placeholders.
    QString where = QStringLiteral("WHERE 1 = 1");
    QVariantList values;
    const QString search =
        request.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
    if (!search.trimmed().isEmpty()) {
        where += QStringLiteral(" AND (s.name LIKE ? ESCAPE '\\' OR g.name LIKE ? ESCAPE '\\')");
        QString pattern = search.trimmed();
        // Backslashes are doubled first; done last, that step would also double the escapes added
        // for % and _. A search for 50%_a becomes 50\%\_a, so both signs match literally.
        pattern.replace(u'\\', QStringLiteral("\\\\"))
            .replace(u'%', QStringLiteral("\\%"))
            .replace(u'_', QStringLiteral("\\_"));
        values << QStringLiteral("%") + pattern + QStringLiteral("%")
               << QStringLiteral("%") + pattern + QStringLiteral("%");
    }
    // Presence decides here, not content: a group_id that is not a number converts to 0 and
    // filters on group 0 instead of being ignored.
    if (request.query.hasQueryItem(QStringLiteral("group_id"))) {
        where += QStringLiteral(" AND s.group_id = ?");
        values << request.query.queryItemValue(QStringLiteral("group_id")).toLongLong();
    }
    const QString type = request.query.queryItemValue(QStringLiteral("service_type"));
    if (!type.isEmpty()) {
        where += QStringLiteral(" AND s.service_type = ?");
        values << type.toUpper();
    }
    // Count and page query share this text and its values, so the total covers the same filters as
    // the rows. The inner join drops services whose group does not exist.
    const QString from =
        QStringLiteral(" FROM services s JOIN service_groups g ON g.id = s.group_id ") + where;
    const qint64 total =
        sqlScalar(context.db, QStringLiteral("SELECT COUNT(*)") + from, values).toLongLong();
    // The unique s.id at the end of the sort gives a fixed order, so rows do not move between
    // pages. The limit and offset are bound last because their placeholders come last.
    auto query = sqlExec(context.db,
                         QStringLiteral("SELECT ") + kServiceColumns + from +
                             QStringLiteral(" ORDER BY s.group_id, s.id LIMIT ? OFFSET ?"),
                         values + QVariantList{page.perPage, page.offset()});
    QJsonArray items;
    while (query.next())
        items.append(serviceJson(context, query));
    return jsonReply(pageReply(items, total, page));
}

} // namespace

// Returns nullopt for an unknown id, which callers turn into a 404. The id is bound as a value and
// the joined group must exist.
std::optional<QJsonObject> findService(const SimContext &context, qint64 serviceId) {
    auto query = sqlExec(context.db,
                         QStringLiteral("SELECT ") + kServiceColumns +
                             QStringLiteral(" FROM services s JOIN service_groups g ON g.id = "
                                            "s.group_id WHERE s.id = ?"),
                         {serviceId});
    if (!query.next()) return std::nullopt;
    return serviceJson(context, query);
}

void addCatalogueRoutes(Router &router, SimContext &context) {
    router.add("GET", QStringLiteral("/mobile/v1/services/groups"), Access::User,
               [&context](HttpRequest &) { return groups(context); });
    router.add("GET", QStringLiteral("/mobile/v1/services"), Access::User,
               [&context](HttpRequest &request) { return services(context, request); });
    // Eighteen digits at most keep the captured id within qint64, so toLongLong cannot overflow.
    router.add("GET", QStringLiteral("/mobile/v1/services/(\\d{1,18})"), Access::User,
               [&context](HttpRequest &request) {
                   const auto service = findService(context, request.params.at(0).toLongLong());
                   if (!service) return errorReply(404, QStringLiteral("Service not found"));
                   return jsonReply(*service);
               });
}

} // namespace orvo::sim
