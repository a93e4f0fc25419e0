/*
 * Keeps routes in registration order and returns the first whose path and method both match.
 */
#include "router.h"

namespace orvo::sim {

void Router::add(const QByteArray &method, const QString &pattern, Access access, Handler handler) {
    _routes.push_back(Route{method,
                            QRegularExpression(QRegularExpression::anchoredPattern(pattern)),
                            access, std::move(handler)});
}

Router::Match Router::find(HttpRequest &request) const {
    Match result;
    for (const auto &route : _routes) {
        const auto match = route.pattern.match(request.path);
        if (!match.hasMatch()) continue;
        if (route.method != request.method) {
            result.pathKnown = true;
            continue;
        }
        // Entry 0 is the whole path, so params starts at the first group.
        request.params = match.capturedTexts().mid(1);
        // Points into _routes; a later add may invalidate it.
        result.route = &route;
        return result;
    }
    return result;
}

} // namespace orvo::sim
