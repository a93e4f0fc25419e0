#pragma once

#include "http_types.h"

#include <QRegularExpression>

#include <functional>
#include <vector>

namespace orvo::sim {

using Handler = std::function<HttpReply(HttpRequest &)>;

// Who may call a route: anyone, a signed-in user (bearer token), or a test harness on loopback.
enum class Access { Public, User, Control };

struct Route {
    QByteArray method;
    QRegularExpression pattern;
    Access access;
    Handler handler;
};

// Matches method and path against anchored patterns; captures become HttpRequest::params.
class Router {
public:
    void add(const QByteArray &method, const QString &pattern, Access access, Handler handler);

    struct Match {
        const Route *route = nullptr;
        bool pathKnown = false; // some route has this path, under another method
    };
    Match find(HttpRequest &request) const;

private:
    std::vector<Route> _routes;
};

} // namespace orvo::sim
