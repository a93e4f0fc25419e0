#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace orvo {

// What the router hands a screen factory: the location and the values of its named parameters.
struct RouteMatch {
    QString location;               // full text, e.g. "/order/7"
    QString pattern;                // e.g. "/order/:id"
    QHash<QString, QString> params; // e.g. {"id": "7"}

    // A decimal parameter; 0 when missing or unparsable ("/order/abc" asks for order 0).
    qint64 intParam(const QString &name) const;
};

// One back stack of pages addressed by path. Screens ask, the router decides: only the router and
// the shell touch the stack.
class Router : public QObject {
    Q_OBJECT

public:
    using Factory = std::function<QWidget *(const RouteMatch &)>;
    // Asked before a move that would close its page. Answers false to let the move happen now,
    // or true once it has taken `proceed`, which makes the move if the user agrees to leave.
    using LeaveCheck = std::function<bool(std::function<void()> proceed)>;

    // One page of the stack. The page widget is owned by whoever shows it (the window or the
    // shell); the router only releases it when the page leaves the stack.
    struct Page {
        RouteMatch match;
        bool inFrame = false;
        QPointer<QWidget> widget;
    };

    explicit Router(QObject *parent = nullptr);
    ~Router() override;

    // `inFrame` routes are shown inside the responsive shell; the others fill the window.
    void addRoute(const QString &pattern, bool inFrame, Factory factory);
    // Builds the page for paths no route matches.
    void setNotFound(Factory factory);

    // Replaces the whole stack with the page of `location`.
    void go(const QString &location);
    // Stacks the page of `location` on the current one, which stays as it was underneath.
    void push(const QString &location);
    // Back to the page underneath, as it was; nothing happens on the last page.
    void pop();
    bool canPop() const;
    // The page's check runs before go() or pop() closes it; one page holds a check at a time.
    void setLeaveCheck(QWidget *page, LeaveCheck check);

    QString location() const;
    const std::vector<Page> &pages() const { return _pages; }

    // The route for a location, or none; exposed so the table can be checked without pages.
    std::optional<RouteMatch> match(const QString &location) const;

Q_SIGNALS:
    // After every change of the stack; the window then shows the top page.
    void locationChanged(const QString &location);

private:
    struct Route {
        QString pattern;
        QStringList segments;
        bool inFrame;
        Factory factory;
    };

    Page _build(const QString &location) const;
    bool _mayLeave(bool wholeStack, std::function<void()> retry) const;
    static void _release(Page &page);

    std::vector<Route> _routes;
    Factory _notFound;
    std::vector<Page> _pages;
    QPointer<QWidget> _checkedPage;
    LeaveCheck _leaveCheck;
};

} // namespace orvo
