/*
 * Runs the wallet screen against a scripted local server and reads back what its table, cards,
 * balance and page control show. init() starts a session on the server, scripts a balance and two
 * movements, and registers the routes; a test that needs other replies scripts them before open(),
 * or after it to affect the next refresh. open() returns once the first load has ended, so tests
 * can look at the content at once. The width passed to it decides between the table and the cards.
 */
#include "app/route_table.h"
#include "scripted_server.h"
#include "ui_fixture.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "label_copy.h"
#include "platform/clipboard.h"
#include "recording_clipboard.h"
#include "screens/wallet/pending_deposit_card.h"
#include "screens/wallet/tabular_amount.h"
#include "screens/wallet/transactions_table.h"
#include "screens/wallet/tx_card.h"
#include "screens/wallet/wallet_flow.h"
#include "screens/wallet/wallet_screen.h"
#include "screens/wallet/wallet_top_block.h"
#include "widgets/empty_state.h"
#include "widgets/gradient_balance_card.h"
#include "widgets/icon_button.h"
#include "widgets/pagination_controls.h"
#include "widgets/pull_refresh_area.h"
#include "widgets/terminal/terminal_big_num.h"
#include "widgets/terminal/terminal_button.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::RecordingClipboard;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

// Paths are matched as plain strings by the server. The cancel path ends in the same id that
// storePendingDeposit() saves, so the two have to change together.
const QString kBalance = QStringLiteral("/mobile/v1/wallet/balance");
const QString kTransactions = QStringLiteral("/mobile/v1/wallet/transactions");
const QString kCancel = QStringLiteral("/mobile/v1/wallet/deposit/cancel/dep-1");

// The two movements cover the gaps: the first has a zero amount and no description, the second a
// negative amount and no date. Tests replace the exact text "total_pages":1 to change the page
// count, so its spelling and spacing matter.
const QByteArray kTwoMovements =
    R"({"items":[)"
    R"({"id":1,"amount":0,"currency":"USD","balance_after":250,"transaction_type":"order",)"
    R"("created_at":"2024-05-01T10:20:30Z"},)"
    R"({"id":2,"amount":-12.5,"currency":"USD","balance_after":250,"transaction_type":"order",)"
    R"("description":"Unlock"}],"total_pages":1})";

// Both texts are long enough to be shortened where they are shown, which the copying test checks
// before it relies on it.
const QString kLongType = QStringLiteral("auto_deposit_correction_adjustment");
const QString kLongDescription =
    QStringLiteral("Manual balance correction after the reconciliation of the northern reseller "
                   "group accounts for the second quarter");

} // namespace

class WalletScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedServer> _server;
    // Reset before the server in cleanup(), so that the state never outlives the server its
    // session points to.
    std::unique_ptr<OrvoAppState> _state;
    // Not owned: Clipboard takes the object in init(), and this pointer is kept to read what was
    // copied.
    RecordingClipboard *_clipboard = nullptr;

    // A load that ends in an error also counts as finished, so this works for the failure tests
    // too.
    std::unique_ptr<WalletScreen> open(QSize size) {
        auto screen = std::make_unique<WalletScreen>();
        screen->resize(size);
        screen->show();
        // The macro contains a plain return, which a function with a result cannot hold, so it
        // sits in a lambda of its own. On a timeout the test is marked as failed, yet the screen
        // is still returned.
        [&] { QTRY_VERIFY(!screen->flow().isLoading()); }();
        return screen;
    }

    // Opened and active, so that keys reach it.
    std::unique_ptr<WalletScreen> openActive(QSize size) {
        auto screen = open(size);
        screen->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(screen.get())); }();
        return screen;
    }

    // Puts the deposit into the session's storage and not into an open screen: the card appears
    // when a screen opens afterwards or refreshes.
    void storePendingDeposit() {
        JsonObject record;
        record.insert(QStringLiteral("request_uid"), QStringLiteral("dep-1"));
        SessionManager::instance().savePendingDeposit(QStringLiteral("dep-1"), record);
    }

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void init() {
        _server = std::make_unique<ScriptedServer>();
        // Comes after the server exists, since the session is pointed at it, and before the state
        // that uses the session.
        test::startSessionOn(*_server);
        auto clipboard = std::make_unique<RecordingClipboard>();
        _clipboard = clipboard.get();
        Clipboard::install(std::move(clipboard));
        _server->on("GET", kBalance,
                    ScriptedReply::json(200, R"({"balance":250,"currency":"USD"})"));
        _server->on("GET", kTransactions, ScriptedReply::json(200, kTwoMovements));
        _state = std::make_unique<OrvoAppState>();
        // Gives the router its routes, which the navigation tests read back through location().
        _state->initialize(registerRoutes);
    }

    void cleanup() {
        _state.reset();
        _server.reset();
    }

    void wideLayoutShowsTheTable() {
        auto screen = open({1280, 800});
        // Width alone separates the layouts in these tests: 1280 gives the table, 420 the cards.
        QVERIFY(screen->isWideLayout());
        QVERIFY(!screen->scrollArea()->pullEnabled());
        QTRY_VERIFY(screen->topBlock()->isRow());
        QVERIFY(!screen->pendingCard());
        const auto *balance = screen->balanceCard();
        QCOMPARE(balance->amount()->parts().integer, QStringLiteral("250"));
        const TransactionsTable *table = screen->table();
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->headerTexts(),
                 (QStringList{"TYPE", "DESCRIPTION", "DATE", "AMOUNT", "BALANCE"}));
        // A missing description or date becomes an empty cell. The zero amount gets a plus sign,
        // and the time is cut to minutes without being shifted.
        QCOMPARE(table->rowTexts(0),
                 (QStringList{"ORDER", "", "2024-05-01 10:20", "+0.00", "250.00"}));
        QCOMPARE(table->rowTexts(1), (QStringList{"ORDER", "Unlock", "", "-12.50", "250.00"}));
        const auto &style = TerminalStyle::instance();
        // Zero is treated as money in and takes the accent colour; the negative amount takes the
        // plain text colour.
        QCOMPARE(table->amountColor(0), QColor::fromRgba(style.accent().color));
        QCOMPARE(table->amountColor(1), QColor::fromRgba(style.palette().text));
        const auto &request = _server->requests();
        // Searched by path because the balance request is recorded in the same list; this finds
        // the first request for the movements.
        const auto it = std::find_if(request.begin(), request.end(),
                                     [](const auto &r) { return r.path == kTransactions; });
        QCOMPARE(it->query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(it->query.queryItemValue(QStringLiteral("per_page")), QStringLiteral("20"));
        // One page: no page control.
        QVERIFY(screen->findChild<PaginationControls *>()->isHidden());
    }

    // Money in is written in the accent; on the light palette in the accent's readable shade,
    // in the table and in the narrow layout's cards alike.
    void moneyInIsReadableOnTheLightPalette_data() {
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QSize>("size");
        // Two rows per accent, one for each layout, so a newly added accent is covered without
        // touching the test.
        for (const auto &accent : TerminalAccents::all()) {
            QTest::addRow("%s table", accent.id.data()) << accent.idText() << QSize(1280, 800);
            QTest::addRow("%s cards", accent.id.data()) << accent.idText() << QSize(420, 800);
        }
    }
    void moneyInIsReadableOnTheLightPalette() {
        QFETCH(QString, accent);
        QFETCH(QSize, size);
        auto &style = TerminalStyle::instance();
        const TerminalPalette &light = TerminalTokens::lightPalette();
        style.set(light, TerminalAccents::byId(accent), Brightness::Light);
        // The style is shared by the whole process. The guard restores the dark palette and
        // default accent even when a check returns early, so later tests are not left on the light
        // one.
        const auto restore = qScopeGuard([&style] {
            style.set(TerminalTokens::darkPalette(), TerminalAccents::defaultAccent(),
                      Brightness::Dark);
        });
        // Opened after the style is set, so the amounts take their colours from the light palette
        // from the start.
        auto screen = open(size);
        int positives = 0;
        for (const auto *amount : screen->findChildren<TabularAmount *>()) {
            // Of the two movements just "+0.00" is looked at; "-12.50" is not written in the
            // accent.
            if (!amount->text().startsWith(QLatin1Char('+'))) continue;
            ++positives;
            const double ratio = AccentInk::contrast(amount->color().rgb(), light.surface);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 at %2:1")
                                                  .arg(amount->color().name())
                                                  .arg(ratio, 0, 'f', 2)));
        }
        // Without this the test would pass with no positive amount on screen, having compared
        // nothing.
        QVERIFY(positives > 0);
    }

    void narrowLayoutShowsCards() {
        auto screen = open({420, 860});
        QVERIFY(!screen->isWideLayout());
        QVERIFY(screen->scrollArea()->pullEnabled());
        const QList<TxCard *> cards = screen->txCards();
        QCOMPARE(cards.size(), 2);
        // A card falls back to the movement type when there is no description, and keeps the lower
        // case that the table turns into capitals. The second card has a description, so it shows
        // that instead.
        QCOMPARE(cards[0]->title(), QStringLiteral("order"));
        QVERIFY(cards[0]->isPositive());
        QCOMPARE(cards[0]->amountText(), QStringLiteral("+0.00"));
        QCOMPARE(cards[1]->title(), QStringLiteral("Unlock"));
        QVERIFY(!cards[1]->isPositive());
        QCOMPARE(cards[1]->icon(), QStringLiteral("shopping_cart"));
    }

    void topBlockStacksBelowItsThreshold() {
        WalletTopBlock block(new QWidget, new QWidget);
        // The threshold is inclusive: 759 stacks and 760 makes a row. Going back to 759 shows that
        // the change works in both directions; the rearranging may come after the resize, hence
        // the waiting checks.
        block.resize(759, 200);
        block.show();
        QVERIFY(!block.isRow());
        block.resize(760, 200);
        QTRY_VERIFY(block.isRow());
        block.resize(759, 200);
        QTRY_VERIFY(!block.isRow());
    }

    void failedLoadsAreSilent() {
        _server->on("GET", kBalance, ScriptedReply::json(500, R"({"detail":"boom"})"));
        _server->on("GET", kTransactions, ScriptedReply::json(500, R"({"detail":"boom"})"));
        auto screen = open({420, 860});
        // A balance that was never loaded shows as 0, and the list gives way to the empty state.
        QCOMPARE(screen->balanceCard()->amount()->parts().integer, QStringLiteral("0"));
        QVERIFY(screen->findChild<EmptyState *>());
        QVERIFY(screen->txCards().isEmpty());
    }

    void refreshKeepsWhatWasShownWhenItFails() {
        auto screen = open({420, 860});
        // Only the movements fail here while the balance succeeds with a new value. One refresh
        // must therefore keep the two old cards and still move the balance from 250 to 300.
        _server->on("GET", kTransactions, ScriptedReply::json(500, R"({"detail":"boom"})"));
        _server->on("GET", kBalance,
                    ScriptedReply::json(200, R"({"balance":300,"currency":"USD"})"));
        // Stored after the screen opened, so the card seen at the end can come only from the
        // refresh.
        storePendingDeposit();
        screen->scrollArea()->triggerRefresh();
        QTRY_VERIFY(!screen->scrollArea()->refreshing());
        // One request from opening and one from the refresh: it did reach the server, so the cards
        // were kept despite a real failure.
        QCOMPARE(_server->requestCount(kTransactions), 2);
        QCOMPARE(screen->txCards().size(), 2);
        QCOMPARE(screen->balanceCard()->amount()->parts().integer, QStringLiteral("300"));
        QVERIFY(screen->pendingCard());
    }

    void cancelWithServerUnreachableStillDropsTheDeposit() {
        storePendingDeposit();
        auto screen = open({1280, 800});
        QVERIFY(screen->pendingCard());
        QCOMPARE(screen->pendingCard()->title(), QStringLiteral("Payment in progress"));
        // Nothing listens on port 1 of the loopback address.
        ApiClient::instance().setBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        screen->pendingCard()->cancelButton()->click();
        QTRY_VERIFY(!screen->flow().pendingDepositId());
        QVERIFY(!screen->pendingCard());
        // The stored id is gone as well, so the card would not come back on the next opening.
        QVERIFY(!SessionManager::instance().getPendingDepositUid());
    }

    void cancelAsksTheServerOnce() {
        storePendingDeposit();
        ScriptedReply slow = ScriptedReply::json(200, R"({})");
        // The delay keeps the first request unanswered while the second click arrives. An instant
        // reply could remove the card in between and hide a doubled request.
        slow.delayMs = 200;
        _server->on("POST", kCancel, slow);
        auto screen = open({420, 860});
        screen->pendingCard()->cancelButton()->click();
        // A second press while the first is under way does nothing.
        screen->pendingCard()->cancelButton()->click();
        // The card goes away when the reply is in, so the count below is taken after the whole
        // exchange.
        QTRY_VERIFY(!screen->pendingCard());
        QCOMPARE(_server->requestCount(kCancel), 1);
        QVERIFY(!SessionManager::instance().getPendingDepositUid());
    }

    void continueOpensTheStoredDeposit() {
        storePendingDeposit();
        auto screen = open({420, 860});
        screen->pendingCard()->continueButton()->click();
        QCOMPARE(_state->router().location(), QStringLiteral("/deposit-continue/dep-1"));
        // Continuing is not cancelling: the stored deposit must survive the navigation.
        QVERIFY(SessionManager::instance().getPendingDepositUid());
    }

    void rechargeOpensTheDepositForm() {
        auto screen = open({1280, 800});
        TerminalButton *recharge = nullptr;
        // The button has no accessor on the screen, so it is looked up by its label.
        for (auto *button : screen->findChildren<TerminalButton *>())
            if (button->text() == QStringLiteral("Recharge")) recharge = button;
        QVERIFY(recharge);
        recharge->click();
        QCOMPARE(_state->router().location(), QStringLiteral("/deposit"));
    }

    // The reported count reaches the page control whole, however large or odd it is. Five pages
    // or fewer show as "1 / n" (no page buttons); more as the first five page numbers.
    void pageCountFromTheReply_data() {
        QTest::addColumn<QByteArray>("reported");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QList<int>>("buttons");
        QTest::newRow("three pages") << QByteArray("3") << true << QList<int>{};
        // 4294967297 is 2 to the power of 32 plus 1, so cutting it to 32 bits would leave 1, a
        // single page, and the control would vanish.
        QTest::newRow("past an int")
            << QByteArray("4294967297") << true << QList<int>{1, 2, 3, 4, 5};
        // 2147483648 is one more than the largest 32-bit int and would wrap to a negative count,
        // which hides the control just as the -4 row does.
        QTest::newRow("just past an int")
            << QByteArray("2147483648") << true << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("none") << QByteArray("0") << false << QList<int>{};
        QTest::newRow("negative") << QByteArray("-4") << false << QList<int>{};
    }
    void pageCountFromTheReply() {
        QFETCH(QByteArray, reported);
        QFETCH(bool, shown);
        QFETCH(QList<int>, buttons);
        _server->on("GET", kTransactions,
                    ScriptedReply::json(
                        200, QByteArray(kTwoMovements)
                                 .replace(R"("total_pages":1)", R"("total_pages":)" + reported)));
        auto screen = open({1280, 800});
        auto *pages = screen->findChild<PaginationControls *>();
        QVERIFY(pages);
        QCOMPARE(!pages->isHidden(), shown);
        // Checked in the hidden cases too, where the list has to be empty.
        QCOMPARE(pages->pageButtons(), buttons);
        // Shown, there is always a page after the first.
        if (shown) QVERIFY(pages->nextButton()->isEnabled());
    }

    // Every amount on the wallet can be selected and copied: the balance, and each movement's
    // amount (and, in the table, the balance after it).
    void amountsCanBeSelectedAndCopied_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("amounts");
        // The expected texts stand in the order in which the test visits the figures: the balance
        // first, then the amounts movement by movement.
        QTest::newRow("wide: the balance and the table's figures")
            << QSize(1280, 800) << QStringList{"$250.00", "+0.00", "250.00", "-12.50", "250.00"};
        QTest::newRow("narrow: the balance and each card's amount")
            << QSize(420, 860) << QStringList{"$250.00", "+0.00", "-12.50"};
    }
    void amountsCanBeSelectedAndCopied() {
        QFETCH(QSize, size);
        QFETCH(QStringList, amounts);
        auto screen = openActive(size);
        // The balance card's amount is not a TabularAmount, so it is put in front by hand. The
        // others follow in child order, which has to match the data row.
        QList<QWidget *> figures{screen->balanceCard()->amount()};
        for (TabularAmount *amount : screen->findChildren<TabularAmount *>())
            figures << amount;
        QCOMPARE(figures.size(), amounts.size());
        for (QWidget *figure : figures) {
            // A double click selects the whole figure and gives it the focus, so the key press
            // below copies that figure. The point lies two pixels in from the right edge.
            QTest::mouseDClick(figure, Qt::LeftButton, {},
                               QPoint(figure->width() - 2, figure->height() / 2));
            QTest::keyClick(figure, Qt::Key_C, Qt::ControlModifier);
        }
        // Comparing the whole list catches a figure that copied nothing, copied twice or copied
        // only a part.
        QCOMPARE(_clipboard->copied, amounts);
    }

    // A text too long for its cell or card shows shortened with "…"; selecting it and copying,
    // by the keyboard or by the context menu, gives the text as the server sent it.
    void copyingAShortenedTextGivesTheWholeText_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("fromMenu");
        const QSize wide(1280, 800);
        const QSize narrow(420, 860);
        QTest::newRow("table description, keyboard") << wide << kLongDescription << false;
        QTest::newRow("table description, menu") << wide << kLongDescription << true;
        // The table shows types in capitals, and the capitals are what gets copied, so the
        // expected value is raised as well. Cards carry the description as their title, so no row
        // looks for the type there.
        QTest::newRow("table type, keyboard") << wide << kLongType.toUpper() << false;
        QTest::newRow("table type, menu") << wide << kLongType.toUpper() << true;
        QTest::newRow("card title, keyboard") << narrow << kLongDescription << false;
        QTest::newRow("card title, menu") << narrow << kLongDescription << true;
    }
    void copyingAShortenedTextGivesTheWholeText() {
        QFETCH(QSize, size);
        QFETCH(QString, value);
        QFETCH(bool, fromMenu);
        // One movement carries both long texts, so the same reply serves the table and the card
        // rows.
        const QJsonObject movement{{"id", 3},
                                   {"amount", -5},
                                   {"currency", "USD"},
                                   {"balance_after", 245},
                                   {"transaction_type", kLongType},
                                   {"description", kLongDescription},
                                   {"created_at", "2024-05-01T10:20:30Z"}};
        _server->on(
            "GET", kTransactions,
            ScriptedReply::json(
                200, QJsonDocument(QJsonObject{{"items", QJsonArray{movement}}, {"total_pages", 1}})
                         .toJson()));
        auto screen = openActive(size);
        // Found by its full value, although the text it currently displays is the shortened one.
        QLabel *label = test::labelShowing(screen.get(), value);
        QVERIFY(label);
        // The label must really end in an ellipsis; were the text to fit, copying it whole would
        // prove nothing.
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QVERIFY(test::copyAllOf(label, fromMenu));
        QCOMPARE(_clipboard->copied, QStringList{value});
    }

    void pageChangeLoadsThatPage() {
        _server->on(
            "GET", kTransactions,
            ScriptedReply::json(
                200,
                QByteArray(kTwoMovements).replace(R"("total_pages":1)", R"("total_pages":3)")));
        auto screen = open({420, 860});
        auto *pages = screen->findChild<PaginationControls *>();
        QVERIFY(pages);
        pages->nextButton()->click();
        // The page number changes at once, before the reply arrives, while the request itself has
        // to be waited for.
        QCOMPARE(screen->flow().currentPage(), 2);
        QTRY_COMPARE(_server->requestCount(kTransactions), 2);
        // The second request for movements must ask for page 2; the count above would also be
        // reached by loading page 1 again.
        QCOMPARE(_server->last().query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    }
};

QTEST_MAIN(WalletScreenTest)
#include "tst_wallet_screen.moc"
