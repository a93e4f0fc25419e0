#include "coro_wait.h"
#include "e2e_app.h"

#include "config/theme_controller.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/deposit/deposit_form.h"
#include "screens/deposit/deposit_screen.h"
#include "screens/deposit/panels/amount_input.h"
#include "screens/deposit/panels/gateway_radio_card.h"
#include "screens/home/home_screen.h"
#include "screens/login/login_screen.h"
#include "screens/login/remember_me_toggle.h"
#include "screens/order_detail/order_detail_screen.h"
#include "screens/orders/orders_flow.h"
#include "screens/orders/orders_screen.h"
#include "screens/place_order/duplicate_dialog.h"
#include "screens/place_order/place_order_screen.h"
#include "screens/profile/profile_screen.h"
#include "screens/screen_support.h"
#include "screens/services/catalogue_flow.h"
#include "screens/services/services_screen.h"
#include "screens/wallet/pending_deposit_card.h"
#include "screens/wallet/wallet_flow.h"
#include "screens/wallet/wallet_screen.h"
#include "widgets/icon_button.h"
#include "widgets/pagination_controls.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace orvo;

namespace {

// The mix of the sim's README: about one request in seven misbehaves.
const QString kFaults = QStringLiteral(
    "500=0.01,502=0.01,503=0.01,slow=0.002,cut=0.02,truncate=0.02,ctype=0.02,shape=0.02,"
    "401=0.004,426=0.002,429=0.01");

// The client gives up on a reply after 30 s; the wallet waits for up to three replies in a row.
// A screen still loading after this has lost track of a request.
constexpr qint64 kLoadingLimitMs = 100'000;
// Growth of the resident set from the end of warm-up to the end of the run.
constexpr qint64 kRssGrowthLimitKb = 48 * 1024;

qint64 residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

bool anyButtonLoading(const QWidget *page) {
    for (const TerminalButton *button : page->findChildren<TerminalButton *>())
        if (button->isLoading() && button->isVisible()) return true;
    return false;
}

// Whether the page still waits for the server: its own loading flags or a spinning button.
bool isBusy(const QWidget *page) {
    if (page == nullptr) return false;
    if (const auto *s = qobject_cast<const HomeScreen *>(page); s && s->isLoading()) return true;
    if (const auto *s = qobject_cast<const ServicesScreen *>(page); s && s->flow().isLoading())
        return true;
    if (const auto *s = qobject_cast<const PlaceOrderScreen *>(page);
        s && (s->isLoading() || s->isSubmitting()))
        return true;
    if (const auto *s = qobject_cast<const OrdersScreen *>(page);
        s && (s->flow().isLoading() || s->flow().isRefreshing()))
        return true;
    if (const auto *s = qobject_cast<const OrderDetailScreen *>(page); s && s->state().isLoading)
        return true;
    if (const auto *s = qobject_cast<const WalletScreen *>(page); s && s->flow().isLoading())
        return true;
    if (const auto *s = qobject_cast<const DepositScreen *>(page);
        s && (s->flow().state().loadingGateways || s->flow().state().initiating))
        return true;
    if (const auto *s = qobject_cast<const ProfileScreen *>(page); s && s->isLoading()) return true;
    return anyButtonLoading(page);
}

} // namespace

// The real client window against a sim that misbehaves at random, driven through the main
// journeys in a loop: it must not crash, hang, stay loading, lose the pending deposit or leave the
// token in its files. ORVO_SOAK_SECONDS sets the length (default 600).
class TestSoak : public QObject {
    Q_OBJECT

    QTemporaryDir _home;
    test::E2eApp _e2e;
    QRandomGenerator _random{20261215};
    QTimer _watch;
    QPointer<QWidget> _busyPage;
    QElapsedTimer _busySince;
    QElapsedTimer _sinceTick;
    qint64 _longestGapMs = 0;
    QStringList _failures;
    QSet<QString> _tokens;
    std::optional<QString> _pending;
    QSet<QString> _released; // deposits the driver cancelled or replaced
    QMap<QString, int> _journeys;
    QMap<QString, int> _reached; // how often a journey got to its end despite the faults
    int _restarts = 0;
    int _signIns = 0;

    QWidget *page() const { return _e2e.app() ? _e2e.app()->currentPage() : nullptr; }
    template <typename T> T *pageAs() const { return qobject_cast<T *>(page()); }
    QString location() const { return _e2e.app() ? _e2e.location() : QString(); }

    // Waits until the page stops loading; the loading watch reports pages that never do.
    void settle() {
        QTest::qWait(150);
        static_cast<void>(
            QTest::qWaitFor([this] { return !isBusy(page()); }, int(kLoadingLimitMs + 5000)));
    }

    void onWatchTick() {
        _longestGapMs = std::max(_longestGapMs, _sinceTick.restart());
        QWidget *current = page();
        if (!isBusy(current)) {
            _busyPage = nullptr;
            return;
        }
        if (_busyPage != current) {
            _busyPage = current;
            _busySince.start();
        } else if (_busySince.isValid() && _busySince.elapsed() > kLoadingLimitMs) {
            _failures << QStringLiteral("%1 still loading after %2 s")
                             .arg(QString::fromLatin1(current->metaObject()->className()))
                             .arg(_busySince.elapsed() / 1000);
            _busySince.invalidate();
        }
    }

    void closeDialogs() {
        if (!_e2e.app()) return;
        for (QDialog *dialog : _e2e.app()->findChildren<QDialog *>())
            if (dialog->isVisible()) dialog->reject();
    }

    // The state the driver can go on from: a signed-in window not stuck on the update gate.
    bool ensureSignedIn() {
        for (int attempt = 0; attempt < 12; ++attempt) {
            closeDialogs();
            const QString where = location();
            if (where == u"/update-required") {
                // The user installs the update and starts the client again.
                ++_restarts;
                _e2e.restart();
                QTest::qWait(300);
            } else if (where == u"/login") {
                signIn();
            } else {
                // In-app screens without a token: every request is refused, and a refusal of
                // a request without a token never ends the session, so the user would be stuck.
                if (!QTest::qWaitFor(
                        [this] {
                            return ApiClient::instance().hasToken() || location() == u"/login";
                        },
                        2000))
                    _failures << QStringLiteral("signed-in screen %1 without a token").arg(where);
                return true;
            }
        }
        return false;
    }

    void signIn() {
        auto *login = pageAs<LoginScreen>();
        if (!login) return;
        const auto fields = login->findChildren<TerminalFieldRow *>();
        if (fields.size() < 2) return;
        if (auto *remember = login->findChild<RememberMeToggle *>()) remember->setChecked(true);
        fields.at(0)->editor()->setText(QStringLiteral("demo"));
        fields.at(1)->editor()->setText(QStringLiteral("demo1234"));
        QTest::keyClick(fields.at(1)->editor(), Qt::Key_Return);
        settle();
        static_cast<void>(QTest::qWaitFor([this] { return location() != u"/login"; }, 3000));
        if (location() == u"/login") return;
        ++_signIns;
        if (const auto token = test::await(SessionManager::instance().getToken());
            token && !token->isEmpty())
            _tokens.insert(*token);
    }

    // The driver moves only where the user could: a refusal or an update gate met halfway through
    // a journey leaves the window on a page without the app's navigation, so the rest of that
    // journey is skipped and the next one signs in or restarts first. Driving the router past it
    // would put a signed-out client on an in-app page, which no user can reach.
    bool canNavigate() const {
        const QString where = location();
        return ApiClient::instance().hasToken() && where != u"/login" &&
               where != u"/update-required" && where != u"/setup";
    }

    void go(const QString &path) {
        if (!canNavigate()) return;
        _e2e.router().go(path);
        settle();
    }

    void push(const QString &path) {
        if (!canNavigate()) return;
        _e2e.router().push(path);
        settle();
    }

    // --- journeys ---

    void browseCatalogue() {
        go(QStringLiteral("/services"));
        auto *screen = pageAs<ServicesScreen>();
        if (!screen) return;
        if (screen->flow().totalPages() > 1 && screen->pager() && screen->pager()->nextButton()) {
            QTest::mouseClick(screen->pager()->nextButton(), Qt::LeftButton);
            settle();
        }
        if ((screen = pageAs<ServicesScreen>()) == nullptr) return;
        QTest::keyClicks(screen->searchField()->editor(), QStringLiteral("unlock"));
        QTest::keyClick(screen->searchField()->editor(), Qt::Key_Return);
        settle();
        if ((screen = pageAs<ServicesScreen>()) == nullptr || screen->flow().services().isEmpty())
            return;
        const auto &services = screen->flow().services();
        push(QStringLiteral("/place-order/%1")
                 .arg(services.at(_random.bounded(services.size())).id));
    }

    void placeOrder() {
        // Credits by quantity and an activation: server services without required fields.
        go(QStringLiteral("/services"));
        push(QStringLiteral("/place-order/%1").arg(_random.bounded(2) ? 83 : 88));
        auto *screen = pageAs<PlaceOrderScreen>();
        if (!screen || screen->loadFailed() || !screen->submitButton()) return;
        screen->submitButton()->click();
        settle();
        if (location().startsWith(u"/order/")) ++_reached[QStringLiteral("orders placed")];
        if ((screen = pageAs<PlaceOrderScreen>()) == nullptr) return;
        if (auto *dialog = screen->findChild<DuplicateDialog *>(); dialog && dialog->isVisible()) {
            (_random.bounded(2) ? dialog->confirmButton() : dialog->cancelButton())->click();
            settle();
        }
    }

    void followOrders() {
        go(QStringLiteral("/orders"));
        auto *screen = pageAs<OrdersScreen>();
        if (!screen || screen->flow().orders().isEmpty()) return;
        const auto &orders = screen->flow().orders();
        push(QStringLiteral("/order/%1").arg(orders.at(_random.bounded(orders.size())).id));
        if (pageAs<OrderDetailScreen>()) _e2e.router().pop();
        settle();
    }

    void openWallet() {
        go(QStringLiteral("/wallet"));
        auto *screen = pageAs<WalletScreen>();
        if (!screen || !screen->pendingCard() || !screen->pendingCard()->isVisible()) return;
        if (_random.bounded(3) == 0) {
            _released.insert(screen->flow().pendingDepositId().value_or(QString()));
            screen->pendingCard()->cancelButton()->click();
            settle();
        } else {
            screen->pendingCard()->continueButton()->click();
            settle();
            if (pageAs<DepositScreen>()) ++_reached[QStringLiteral("deposits resumed")];
            QTest::qWait(DepositFlow::kPollIntervalMs + 1500);
        }
    }

    // From the form: a gateway, an amount, Pay. Answers the screen showing the new deposit.
    DepositScreen *startDeposit(qint64 gateway) {
        go(QStringLiteral("/wallet"));
        push(QStringLiteral("/deposit"));
        auto *screen = pageAs<DepositScreen>();
        if (!screen || screen->body() != DepositBody::Form) return nullptr;
        auto *form = qobject_cast<DepositForm *>(screen->bodyWidget());
        if (!form) return nullptr;
        for (GatewayRadioCard *card : form->gatewayCards())
            if (card->gateway().id == gateway) QTest::mouseClick(card, Qt::LeftButton);
        QTest::keyClicks(form->amountInput()->field()->editor(), QStringLiteral("20"));
        // A new deposit takes the place of the stored one.
        if (_pending) _released.insert(*_pending);
        form->payButton()->click();
        settle();
        screen = pageAs<DepositScreen>();
        if (!screen || !screen->flow().state().deposit) return nullptr;
        ++_reached[QStringLiteral("deposits started")];
        return screen;
    }

    void startAndCancelDeposit() {
        DepositScreen *screen = startDeposit(1 + _random.bounded(4));
        if (!screen) return;
        QTest::qWait(DepositFlow::kPollIntervalMs + 1500);
        if ((screen = pageAs<DepositScreen>()) == nullptr || !screen->flow().state().deposit)
            return;
        const QString uid = screen->flow().state().deposit->request_uid;
        auto *cancel = screen->findChild<TerminalButton *>(QStringLiteral("cancelDepositButton"));
        if (!cancel) return;
        cancel->click();
        auto *dialog = screen->findChild<QDialog *>(QStringLiteral("cancelDepositDialog"));
        if (!dialog) return;
        _released.insert(uid);
        dialog->done(QDialog::Accepted);
        settle();
        ++_reached[QStringLiteral("deposits cancelled")];
    }

    void resumeDeposit() {
        if (!_pending) startDeposit(_random.bounded(2) ? 1 : 2);
        openWallet();
    }

    void changeLanguageAndTheme() {
        go(QStringLiteral("/profile"));
        static const QStringList codes{"de", "es", "fr", "ar", "en"};
        auto &state = OrvoAppState::of(_e2e.app());
        const QString code = codes.at(_random.bounded(codes.size()));
        runDetached(state.changeLanguage(code));
        state.themeController().setMode(ThemeMode(_random.bounded(3)));
        settle();
    }

    // --- invariants ---

    // A stored pending deposit goes away only when it ended, or when the user cancelled or
    // replaced it.
    void checkPendingDeposit(const QString &journey) {
        const auto stored = SessionManager::instance().getPendingDepositUid();
        if (_pending && stored != _pending && !_released.contains(*_pending)) {
            const auto status =
                _e2e.sim().send("GET", QStringLiteral("/__sim/deposits/") + *_pending).json();
            const bool ended = status.value("is_terminal").toBool() ||
                               status.value("status").toString() == u"under_review";
            if (!ended)
                _failures << QStringLiteral("pending deposit %1 (%2) lost during %3 at %4")
                                 .arg(*_pending, status.value("status").toString(), journey,
                                      location());
        }
        _pending = stored;
    }

    QStringList filesHoldingAToken() const {
        QStringList found;
        QDirIterator it(_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QByteArray bytes = file.readAll();
            for (const QString &token : _tokens) {
                const qsizetype at = bytes.indexOf(token.toUtf8());
                if (at < 0) continue;
                // Names the entry that holds it, without printing the token itself.
                const qsizetype lineStart = bytes.lastIndexOf('\n', at) + 1;
                found << file.fileName() + QStringLiteral(": ") +
                             QString::fromUtf8(
                                 bytes.mid(lineStart, std::min<qsizetype>(at - lineStart, 60)));
            }
        }
        return found;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_home.isValid());
        // Everything the client writes lands under one private home, which is searched for the
        // token at the end.
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
            const QString dir = _home.filePath(QString::fromLatin1(name).toLower());
            QVERIFY(QDir().mkpath(dir));
            qputenv(name, dir.toUtf8());
        }
        QString error;
        QVERIFY2(_e2e.start(error, {QStringLiteral("--faults"), kFaults, QStringLiteral("--seed"),
                                    qEnvironmentVariable("ORVO_SOAK_SEED", QStringLiteral("7")),
                                    QStringLiteral("--order-speed"), QStringLiteral("3")}),
                 qPrintable(error));
        // The real preferences file; the token goes to an in-memory secure store because the
        // desktop keyring is where it belongs and is tested on its own.
        SessionManager::installStores(makeSettingsPreferencesStore(),
                                      std::make_unique<MemorySecureStore>());
        SessionManager::instance().preferences().setValue(QStringLiteral("app_locale"),
                                                          QStringLiteral("en"));
        SessionManager::instance().saveServerUrl(_e2e.sim().baseUrl());
        ApiClient::instance().clearToken();
    }

    void cleanupTestCase() { _e2e.close(); }

    void survivesAMisbehavingServer() {
        const qint64 seconds = qEnvironmentVariableIntValue("ORVO_SOAK_SECONDS") > 0
                                   ? qEnvironmentVariableIntValue("ORVO_SOAK_SECONDS")
                                   : 600;
        _e2e.launch();
        connect(&_watch, &QTimer::timeout, this, &TestSoak::onWatchTick);
        _sinceTick.start();
        _watch.start(250);

        const QList<std::pair<QString, std::function<void()>>> journeys{
            {QStringLiteral("catalogue"), [this] { browseCatalogue(); }},
            {QStringLiteral("order"), [this] { placeOrder(); }},
            {QStringLiteral("orders"), [this] { followOrders(); }},
            {QStringLiteral("wallet"), [this] { openWallet(); }},
            {QStringLiteral("deposit"), [this] { startAndCancelDeposit(); }},
            {QStringLiteral("resume"), [this] { resumeDeposit(); }},
            {QStringLiteral("appearance"), [this] { changeLanguageAndTheme(); }},
        };
        QElapsedTimer clock;
        clock.start();
        QList<std::pair<qint64, qint64>> rss; // (seconds, kB)
        int loops = 0;
        for (qsizetype step = 0; clock.elapsed() < seconds * 1000 && _failures.isEmpty(); ++step) {
            const auto &[name, run] = journeys.at(step % journeys.size());
            if (!ensureSignedIn()) {
                _failures << QStringLiteral("could not get past %1").arg(location());
                break;
            }
            run();
            closeDialogs();
            checkPendingDeposit(name);
            ++_journeys[name];
            rss.append({clock.elapsed() / 1000, residentKb()});
            if (step % journeys.size() == journeys.size() - 1) ++loops;
        }
        _watch.stop();
        QTest::qWait(500);

        const QJsonObject faults = _e2e.sim().send("GET", QStringLiteral("/__sim/faults")).json();
        qInfo("soak: %d loops in %lld s, %d sign-ins, %d restarts after an update gate", loops,
              clock.elapsed() / 1000, _signIns, _restarts);
        QStringList counts;
        for (auto it = _journeys.begin(); it != _journeys.end(); ++it)
            counts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        qInfo("soak: journeys %s", qPrintable(counts.join(u' ')));
        counts.clear();
        for (auto it = _reached.begin(); it != _reached.end(); ++it)
            counts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        qInfo("soak: reached %s", qPrintable(counts.join(u", ")));
        qInfo("soak: faults %s", QJsonDocument(faults).toJson(QJsonDocument::Compact).constData());
        qInfo("soak: longest pause of the event loop %lld ms", _longestGapMs);
        // One line a minute: the highest resident set seen in that minute.
        QMap<qint64, qint64> perMinute;
        for (const auto &[at, kb] : rss)
            perMinute[at / 60] = std::max(perMinute.value(at / 60), kb);
        for (auto it = perMinute.begin(); it != perMinute.end(); ++it)
            qInfo("soak: rss minute %lld: %lld MB", it.key(), it.value() / 1024);

        QVERIFY2(_failures.isEmpty(), qPrintable(_failures.join(u'\n')));
        QVERIFY(faults.value("total").toInteger() > 0);
        QVERIFY(_signIns > 0);

        // Flat after warm-up: the first third of the run fills caches, pools and the sanitizer's
        // quarantine.
        QVERIFY(rss.size() >= 3);
        const qsizetype warm = rss.size() / 3;
        const qint64 base = rss.at(warm).second;
        const qint64 end = rss.constLast().second;
        qInfo("soak: rss after warm-up %lld MB, at the end %lld MB", base / 1024, end / 1024);
        QVERIFY2(end - base < kRssGrowthLimitKb,
                 qPrintable(QStringLiteral("grew %1 MB").arg((end - base) / 1024)));

        _e2e.close();
        QVERIFY(!_tokens.isEmpty());
        const QStringList holders = filesHoldingAToken();
        QVERIFY2(holders.isEmpty(), qPrintable(holders.join(u'\n')));
        QVERIFY2(QFile::exists(_home.filePath(
                     QStringLiteral("xdg_config_home/Orvo Client/Orvo Client.conf"))),
                 "the preferences file was not where the token search looked");
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
