/*
 * Opens a list of routes at two window sizes and walks the accessibility tree of the app,
 * collecting interactive elements whose name is blank. Each row signs in with a fresh token,
 * launches, goes to its route and waits until stillLoading returns an empty string. Only then does
 * collectUnnamed run, since a tree read earlier would hold placeholders in place of the real
 * controls.
 */
#include "e2e_app.h"

#include "context/router.h"
#include "widgets/skeleton.h"
#include "widgets/spinner.h"

#include <QAccessible>
#include <QtTest>

using namespace orvo;

namespace {

// Roles a user acts on: each needs a name a screen reader can say.
bool isInteractive(QAccessible::Role role) {
    // A role not listed here counts as passive, and an element with it passes without a name.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::MenuItem:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
        return true;
    default:
        return false;
    }
}

// "QWidget/orvo::LoginScreen/QWidget/orvo::TerminalButton": where an offender sits.
QString objectPath(const QObject *object) {
    // Climbs from the object to its topmost parent, prepending each step so that the root comes
    // first. A null object gives an empty path.
    QStringList parts;
    for (const QObject *o = object; o; o = o->parent()) {
        const QString name = o->objectName();
        parts.prepend(QString::fromLatin1(o->metaObject()->className()) +
                      (name.isEmpty() ? QString() : QLatin1Char('#') + name));
    }
    return parts.join(QLatin1Char('/'));
}

// Walks depth first. An invisible or offscreen element ends its branch, so its children are not
// examined either. The depth limit ends the recursion should the tree be extremely deep or loop
// back on itself. A name of spaces counts as missing.
void collectUnnamed(QAccessibleInterface *iface, QStringList &offenders, int depth = 0) {
    if (!iface || depth > 64) return;
    const QAccessible::State state = iface->state();
    if (state.invisible || state.offscreen) return;
    if (isInteractive(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty()) {
        // An interface may have no object behind it; it is then reported as "?" with an empty
        // path.
        QObject *object = iface->object();
        offenders << QStringLiteral("%1 (role %2) at %3")
                         .arg(object ? QString::fromLatin1(object->metaObject()->className())
                                     : QStringLiteral("?"))
                         .arg(int(iface->role()))
                         .arg(objectPath(object));
    }
    for (int i = 0; i < iface->childCount(); ++i)
        collectUnnamed(iface->child(i), offenders, depth + 1);
}

// What keeps the screen from showing what it loaded: a visible loading placeholder or spinner,
// or none of `shown` ('|'-separated class names) on screen yet. Empty once the tree is the one a
// reader meets.
QString stillLoading(const QWidget *page, const QString &shown) {
    if (!page) return QStringLiteral("no page");
    // Spinner has no meta-object of its own, so findChildren<Spinner *> would match any widget.
    for (const QWidget *widget : page->findChildren<QWidget *>()) {
        const bool placeholder = dynamic_cast<const Skeleton *>(widget) != nullptr ||
                                 dynamic_cast<const Spinner *>(widget) != nullptr;
        // A hidden placeholder does not count, as a screen may keep one after loading.
        if (placeholder && widget->isVisible()) return objectPath(widget);
    }
    const QStringList classes = shown.split(QLatin1Char('|'));
    for (const QWidget *widget : page->findChildren<QWidget *>()) {
        if (!widget->isVisible()) continue;
        // One visible match is enough. The names carry their namespace because inherits compares
        // them with the meta-object's class name, and subclasses match too.
        for (const QString &name : classes)
            if (widget->inherits(qPrintable(name))) return {};
    }
    return QStringLiteral("no %1 in %2").arg(shown, objectPath(page));
}

} // namespace

// Every screen, wide and narrow, as a screen reader walks it: no control without a name.
class TestAccessibility : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;
    QString _token;

private Q_SLOTS:
    void initTestCase() {
        QString error;
        QVERIFY2(_e2e.start(error), qPrintable(error));
        QAccessible::setActive(true);
    }

    // Qt Test calls this before every data row, so no row depends on a session used by another.
    void init() {
        _token = _e2e.freshDemoToken();
        QVERIFY(!_token.isEmpty());
    }

    void cleanup() { _e2e.close(); }

    void everyControlHasAName_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("shown");
        const QList<QPair<const char *, const char *>> routes{
            {"/home", "orvo::TopBlock|orvo::GradientBalanceCard"},
            {"/services", "orvo::ServiceCard"},
            {"/place-order/1", "orvo::OrderFormFields"},
            {"/orders", "orvo::OrdersTable|orvo::OrderCardMobile"},
            {"/order/1", "orvo::OrderDetailPanel"},
            {"/wallet", "orvo::WalletTopBlock|orvo::GradientBalanceCard"},
            {"/deposit", "orvo::DepositForm"},
            {"/profile", "orvo::AccountCard"},
            {"/profile/erase", "orvo::EraseButton"},
            {"/profile/legal/privacy", "orvo::HtmlView"},
            {"/setup", "orvo::TerminalFieldRow"},
            {"/login", "orvo::TerminalFieldRow"},
            {"/update-required", "orvo::TerminalButton"},
        };
        // Thirteen routes at two sizes give 26 rows, named like "wide /home". Where a wide and a
        // narrow layout use different widgets, the '|' list lets either satisfy the wait.
        for (const auto &[route, shown] : routes) {
            QTest::addRow("wide %s", route)
                << QSize(1280, 800) << QString::fromLatin1(route) << QString::fromLatin1(shown);
            QTest::addRow("narrow %s", route)
                << QSize(420, 860) << QString::fromLatin1(route) << QString::fromLatin1(shown);
        }
    }
    void everyControlHasAName() {
        QFETCH(QSize, size);
        QFETCH(QString, route);
        QFETCH(QString, shown);
        _e2e.storeSession(_token, QStringLiteral("demo"));
        _e2e.launch(size);
        _e2e.router().go(route);
        QTRY_COMPARE(_e2e.location(), route);
        // The second call supplies the failure text, so a timeout names the placeholder still
        // visible or the classes that did not appear.
        QTRY_VERIFY2_WITH_TIMEOUT(stillLoading(_e2e.app()->currentPage(), shown).isEmpty(),
                                  qPrintable(stillLoading(_e2e.app()->currentPage(), shown)),
                                  20000);
        QStringList offenders;
        // Starts at the app and not at the page, so controls around the page are checked as well.
        // Offenders are gathered first, and a failure lists them together.
        collectUnnamed(QAccessible::queryAccessibleInterface(_e2e.app()), offenders);
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
