#include "e2e_app.h"
#include "manual_timer.h"

#include "app/responsive_shell.h"
#include "context/order_watch.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "widgets/desktop_sidebar.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace orvo;

namespace {

// The first seeded service, "iPhone 15 AT&T USA Clean Unlock": a 15-digit IMEI and a model.
constexpr int kService = 1;
const QString kServiceName = QStringLiteral("iPhone 15 AT&T USA Clean Unlock");

QByteArray dunstctl(const QStringList &arguments) {
    QProcess process;
    process.start(QStringLiteral("dunstctl"), arguments);
    if (!process.waitForFinished(10000)) return {};
    return process.readAllStandardOutput();
}

int displayed() {
    return dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}).trimmed().toInt();
}

// dunstctl history: every field of each message as {"type": ..., "data": value}.
QList<QVariantMap> history() {
    const QJsonArray groups = QJsonDocument::fromJson(dunstctl({QStringLiteral("history")}))
                                  .object()
                                  .value(QStringLiteral("data"))
                                  .toArray();
    QList<QVariantMap> messages;
    for (const QJsonValue &message : groups.first().toArray()) {
        QVariantMap fields;
        const QJsonObject object = message.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            fields.insert(it.key(),
                          it.value().toObject().value(QStringLiteral("data")).toVariant());
        messages.append(fields);
    }
    return messages;
}

} // namespace

// The order watch's messages as a real notification server reads them: dunst, which takes the
// body as markup, on a private session bus (tests/support/with-dunst.sh). The sim ends orders
// when told to and the watch's timer ticks by hand.
class TestWatchNoticesDunst : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;
    test::ManualTimers _timers;
    QString _token;

    OrderWatch &watch() { return _e2e.app()->state().orderWatch(); }

    // An order of the service, placed on the panel and seen open by the client's Orders list.
    qint64 openOrder() {
        const test::SimReply created =
            _e2e.sim().api("POST", QStringLiteral("/mobile/v1/orders"),
                           QJsonObject{{"service_id", kService},
                                       {"imei", "356938035643809"},
                                       {"quantity", 1},
                                       {"force_duplicate", true},
                                       {"custom_data", QJsonObject{{"model", "A2643"}}}},
                           _token);
        const qint64 id = created.json().value(QStringLiteral("id")).toInteger();
        if (id <= 0) return 0;
        _e2e.router().go(QStringLiteral("/orders"));
        if (!QTest::qWaitFor([&] { return !watch().ledger().openStatusOf(id).isEmpty(); }, 15000))
            return 0;
        _e2e.router().go(QStringLiteral("/home"));
        return id;
    }

    // Ends the order on the panel with `code`, and lets the watch find out.
    bool complete(qint64 id, const QString &code) {
        const test::SimReply ended = _e2e.sim().control(QStringLiteral("/orders/%1/end").arg(id),
                                                        {{"status", "completed"}, {"code", code}});
        if (ended.status != 200) return false;
        watch().findChild<test::ManualTimer *>()->fire();
        return QTest::qWaitFor([] { return displayed() == 1; }, 15000);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("ORVO_DUNST_LOG"),
                 "runs beside dunst: tests/support/with-dunst.sh");
        QString error;
        QVERIFY2(_e2e.start(error, {QStringLiteral("--order-speed"), QStringLiteral("0")}),
                 qPrintable(error));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Orvo Client"));
        QGuiApplication::setDesktopFileName(QStringLiteral("app.orvo.Client"));
        _e2e.installStores();
        _token = _e2e.rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234"));
        QVERIFY(!_token.isEmpty());
        _e2e.launch();
        QCOMPARE(_e2e.location(), QStringLiteral("/home"));
    }

    void cleanupTestCase() { _e2e.close(); }

    // The panel's text arrives escaped for the markup dunst reads, with the client's desktop
    // entry and icon.
    void theServerReadsTheResultAsThePanelSentIt() {
        const qint64 id = openOrder();
        QVERIFY(id > 0);
        QVERIFY(complete(id, QStringLiteral("PIN &lt;1234&gt;<br>Enter it at the prompt")));
        dunstctl({QStringLiteral("close-all")});
        const QList<QVariantMap> messages = history();
        QCOMPARE(messages.size(), 1);
        const QVariantMap message = messages.first();
        QCOMPARE(message.value("appname").toString(), QStringLiteral("Orvo Client"));
        QVERIFY2(message.value("summary").toString().startsWith(QStringLiteral("Completed · ")),
                 qPrintable(message.value("summary").toString()));
        QCOMPARE(message.value("body").toString(),
                 QStringLiteral("iPhone 15 AT&amp;T USA Clean Unlock\nPIN &lt;1234&gt;"));
        QCOMPARE(message.value("category").toString(),
                 QStringLiteral("desktop-entry:app.orvo.Client"));
        QVERIFY2(message.value("icon_path")
                     .toString()
                     .endsWith(QStringLiteral("packaging/icons/app.orvo.Client.svg")),
                 qPrintable(message.value("icon_path").toString()));

        QFile log(qEnvironmentVariable("ORVO_DUNST_LOG"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll();
        QVERIFY2(!logged.contains("Unable to parse markup"), logged.constData());
    }

    void aClickOnTheMessageOpensTheOrder() {
        const qint64 id = openOrder();
        QVERIFY(id > 0);
        QVERIFY(complete(id, QStringLiteral("NCK: 4512 8890")));
        dunstctl({QStringLiteral("action"), QStringLiteral("0")});
        QTRY_COMPARE_WITH_TIMEOUT(_e2e.location(), QStringLiteral("/order/%1").arg(id), 15000);
        QVERIFY(_e2e.app()->isVisible());
    }

    // Signing out takes the account's results off the desktop.
    void signingOutWithdrawsTheResults() {
        const qint64 id = openOrder();
        QVERIFY(id > 0);
        QVERIFY(complete(id, QStringLiteral("NCK: 1111 2222")));
        Q_EMIT _e2e.app()->shell()->sidebar()->logoutRequested();
        QTRY_COMPARE_WITH_TIMEOUT(_e2e.location(), QStringLiteral("/login"), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(displayed(), 0, 15000);
    }
};

QTEST_MAIN(TestWatchNoticesDunst)
#include "tst_watch_notices_dunst.moc"
