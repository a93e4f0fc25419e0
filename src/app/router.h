#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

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

    explicit Router(QObject *parent = nullptr);

    // `inFrame` routes are shown inside the responsive shell; the others fill the window.
    void addRoute(const QString &pattern, bool inFrame, Factory factory);

    // Replaces the whole stack with the page of `location`.
    void go(const QString &location);
    // Stacks the page of `location` on the current one, which stays as it was underneath.
    void push(const QString &location);
    // Back to the page underneath, as it was; nothing happens on the last page.
    void pop();
    bool canPop() const;

    QString location() const;

Q_SIGNALS:
    void locationChanged(const QString &location);
};

} // namespace orvo
