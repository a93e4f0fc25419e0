/*
 * Turns location strings into page widgets and keeps them as a back stack whose last element is
 * the page on top. Routes and the not-found factory have to be registered before the first go() or
 * push(), because a location is resolved once, when its page is built. go() and pop() consult the
 * leave check first, then change the stack, release what left it and emit locationChanged last, so
 * listeners see the new stack.
 */
#include "context/router.h"

#include "widgets/terminal/kit_widget.h"

#include <QWidget>

#include <algorithm>

namespace orvo {

namespace {

// The query is ignored for matching but stays in RouteMatch::location: "/orders?page=2" matches as
// "/orders".
QString pathOf(const QString &location) {
    const qsizetype cut = location.indexOf(QLatin1Char('?'));
    return cut < 0 ? location : location.left(cut);
}

} // namespace

qint64 RouteMatch::intParam(const QString &name) const {
    bool ok = false;
    const qint64 value = params.value(name).toLongLong(&ok, 10);
    return ok ? value : 0;
}

Router::Router(QObject *parent)
    : QObject(parent) {}

Router::~Router() {
    for (Page &page : _pages)
        _release(page);
}

void Router::addRoute(const QString &pattern, bool inFrame, Factory factory) {
    _routes.push_back({pattern, pattern.split(QLatin1Char('/')), inFrame, std::move(factory)});
}

void Router::setNotFound(Factory factory) {
    _notFound = std::move(factory);
}

std::optional<RouteMatch> Router::match(const QString &location) const {
    const QStringList segments = pathOf(location).split(QLatin1Char('/'));
    for (const Route &route : _routes) {
        if (route.segments.size() != segments.size()) continue;
        RouteMatch found{location, route.pattern, {}};
        bool same = true;
        // The leading slash yields an empty first segment on both sides, so "/order/:id" against
        // "/order/7" compares "" and "order", then stores id = "7". "/order/7/" has four segments
        // and was skipped above.
        for (qsizetype i = 0; i < segments.size() && same; ++i) {
            const QString &expected = route.segments.at(i);
            if (expected.startsWith(QLatin1Char(':')))
                found.params.insert(expected.mid(1), segments.at(i));
            else
                same = expected == segments.at(i);
        }
        if (same) return found;
    }
    return std::nullopt;
}

Router::Page Router::_build(const QString &location) const {
    if (const auto found = match(location)) {
        for (const Route &route : _routes)
            if (route.pattern == found->pattern)
                return {*found, route.inFrame, route.factory(*found)};
    }
    RouteMatch unknown{location, QString(), {}};
    return {unknown, false, _notFound ? _notFound(unknown) : nullptr};
}

void Router::_release(Page &page) {
    // The page may be the one whose handler asked for this navigation; let that handler return.
    KitWidget::retire(page.widget);
}

void Router::go(const QString &location) {
    // The retry runs go() from the start and asks the check again, so the check must answer false
    // once the user has agreed.
    if (!_mayLeave(true, [this, location] { go(location); })) return;
    std::vector<Page> old;
    // The stack is empty while the new page's factory runs, and the old pages are released only
    // after that page is built.
    old.swap(_pages);
    _pages.push_back(_build(location));
    for (Page &page : old)
        _release(page);
    Q_EMIT locationChanged(location);
}

void Router::push(const QString &location) {
    _pages.push_back(_build(location));
    Q_EMIT locationChanged(location);
}

void Router::pop() {
    if (!canPop()) return;
    if (!_mayLeave(false, [this] { pop(); })) return;
    Page top = _pages.back();
    _pages.pop_back();
    _release(top);
    Q_EMIT locationChanged(location());
}

void Router::setLeaveCheck(QWidget *page, LeaveCheck check) {
    _checkedPage = page;
    _leaveCheck = std::move(check);
}

// True means the move may happen now. Destroying the checked page nulls the QPointer, so its check
// lapses by itself.
bool Router::_mayLeave(bool wholeStack, std::function<void()> retry) const {
    if (!_checkedPage || !_leaveCheck || _pages.empty()) return true;
    const bool closes =
        wholeStack ? std::any_of(_pages.cbegin(), _pages.cend(),
                                 [this](const Page &page) { return page.widget == _checkedPage; })
                   : _pages.back().widget == _checkedPage;
    return !closes || !_leaveCheck(std::move(retry));
}

bool Router::canPop() const {
    return _pages.size() > 1;
}

QString Router::location() const {
    return _pages.empty() ? QString() : _pages.back().match.location;
}

} // namespace orvo
