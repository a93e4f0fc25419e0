#include "e2e_app.h"

#include "app/router.h"
#include "widgets/skeleton.h"
#include "widgets/spinner.h"

#include <QAccessible>
#include <QtTest>

using namespace orvo;

namespace {

// Roles a user acts on: each needs a name a screen reader can say.
bool isInteractive(QAccessible::Role role) {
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
    QStringList parts;
    for (const QObject *o = object; o; o = o->parent()) {
        const QString name = o->objectName();
        parts.prepend(QString::fromLatin1(o->metaObject()->className()) +
                      (name.isEmpty() ? QString() : QLatin1Char('#') + name));
    }
    return parts.join(QLatin1Char('/'));
}

void collectUnnamed(QAccessibleInterface *iface, QStringList &offenders, int depth = 0) {
    if (!iface || depth > 64) return;
    const QAccessible::State state = iface->state();
    if (state.invisible) return;
    if (isInteractive(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty()) {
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

// Loading placeholders and spinners gone: the screen shows what it loaded.
bool settled(const QWidget *root) {
    for (const auto *skeleton : root->findChildren<Skeleton *>())
        if (skeleton->isVisible()) return false;
    for (const auto *spinner : root->findChildren<Spinner *>())
        if (spinner->isVisible()) return false;
    return true;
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

    void init() {
        _e2e.installStores();
        _e2e.sim().control(QStringLiteral("/reset"));
        _token = _e2e.sim().signIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        QVERIFY(!_token.isEmpty());
    }

    void cleanup() { _e2e.close(); }

    void everyControlHasAName_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1280, 800);
        QTest::newRow("narrow") << QSize(420, 860);
    }
    void everyControlHasAName() {
        QFETCH(QSize, size);
        _e2e.storeSession(_token, QStringLiteral("demo"));
        _e2e.launch(size);
        const QStringList routes{"/home",          "/services",        "/orders",
                                 "/wallet",        "/deposit",         "/profile",
                                 "/order/1",       "/place-order/1",   "/profile/legal/privacy",
                                 "/profile/erase", "/update-required", "/login",
                                 "/setup"};
        QStringList offenders;
        for (const QString &route : routes) {
            _e2e.router().go(route);
            QTRY_COMPARE(_e2e.location(), route);
            QTRY_VERIFY_WITH_TIMEOUT(settled(_e2e.app()), 15000);
            QStringList found;
            collectUnnamed(QAccessible::queryAccessibleInterface(_e2e.app()), found);
            for (const QString &offender : found)
                offenders << route + QStringLiteral(": ") + offender;
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
