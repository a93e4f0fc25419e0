/*
 * Runs the catalogue, orders and wallet flows without screens against a scripted server and checks
 * their queries, failures, overlapping loads and early destruction. ListFlow hides the concrete
 * flow type behind callbacks, so one test body can serve several flows through its data rows. A
 * test scripts a reply for a path, opens a flow and waits until it stops loading; scripting the
 * same path again changes what later requests get. init() gives every test its own server and
 * session.
 */
#include "coro_wait.h"
#include "scripted_server.h"
#include "ui_fixture.h"

#include "data/api/api_exception.h"
#include "data/api/api_service.h"
#include "data/repositories/session_manager.h"
#include "screens/orders/orders_flow.h"
#include "screens/services/catalogue_flow.h"
#include "screens/wallet/wallet_flow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

using namespace orvo;
using orvo::test::RecordedRequest;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

const QString kServices = QStringLiteral("/mobile/v1/services");
const QString kGroups = QStringLiteral("/mobile/v1/services/groups");
const QString kOrders = QStringLiteral("/mobile/v1/orders");
const QString kBalance = QStringLiteral("/mobile/v1/wallet/balance");
const QString kTransactions = QStringLiteral("/mobile/v1/wallet/transactions");
// The deposit's id is part of the path, so tests that count cancel requests have to store "dep-1".
const QString kCancel = QStringLiteral("/mobile/v1/wallet/deposit/cancel/dep-1");

using Query = QList<QPair<QString, QString>>;

// In a fixed order, so that two queries compare by their items alone.
Query sortedQuery(const RecordedRequest &request) {
    Query items = request.query.queryItems(QUrl::FullyDecoded);
    // Pairs sort by key and then value, so the expected queries in the data rows have to list
    // their keys alphabetically: group_id, page, per_page, search, service_type.
    std::sort(items.begin(), items.end());
    return items;
}

// A list flow as its screen sees it: the request it pages through, what an entry of its page is
// called, how the user starts a newer load of the same list, and what it shows.
struct ListFlow {
    QString path;
    QString nameKey;
    // Builds one item of the reply; the name has to go into the same field that shown() reads
    // back, or the lists could not be compared.
    std::function<QJsonObject(int id, const QString &name)> entry;
    // Returns a flow that has already been started, so its first load is under way when the test
    // receives it.
    std::function<std::unique_ptr<QObject>()> open;
    // Has to load the same path again, since the test that uses it scripts a second reply there.
    std::function<void(QObject &)> newerLoad;
    std::function<QStringList(QObject &)> shown;
    std::function<int(QObject &)> totalPages;
    std::function<bool(QObject &)> loading;
    std::function<QCoro::Task<>(QObject &)> refresh;
};

// Holds the parts that differ between the flows, with their real type. totalPages() and
// isLoading() have the same name in all three, so listFlow() calls those directly.
template <typename Flow> struct FlowAccess {
    std::function<void(Flow &)> newerLoad;
    std::function<QStringList(Flow &)> shown;
    std::function<QCoro::Task<>(Flow &)> refresh;
};

template <typename Flow>
ListFlow listFlow(const QString &path, const QString &nameKey,
                  std::function<QJsonObject(int, const QString &)> entry, FlowAccess<Flow> access) {
    // The cast is unchecked: an object may only be passed to the callbacks of the ListFlow whose
    // open() made it.
    auto as = [](QObject &flow) -> Flow & { return static_cast<Flow &>(flow); };
    return {path,
            nameKey,
            std::move(entry),
            [] {
                auto flow = std::make_unique<Flow>();
                flow->start();
                // Ownership passes on as a QObject pointer; QObject's virtual destructor still
                // destroys the whole flow.
                return std::unique_ptr<QObject>(std::move(flow));
            },
            [as, load = access.newerLoad](QObject &flow) { load(as(flow)); },
            [as, shown = access.shown](QObject &flow) { return shown(as(flow)); },
            [as](QObject &flow) { return as(flow).totalPages(); },
            [as](QObject &flow) { return as(flow).isLoading(); },
            [as, refresh = access.refresh](QObject &flow) { return refresh(as(flow)); }};
}

ListFlow catalogue() {
    return listFlow<CatalogueFlow>(
        kServices, QStringLiteral("name"),
        [](int id, const QString &name) {
            return QJsonObject{{"id", id}, {"name", name}, {"price", 2.5}};
        },
        {[](CatalogueFlow &flow) { flow.submitSearch(QStringLiteral("new")); },
         [](CatalogueFlow &flow) {
             QStringList names;
             for (const ServiceItem &service : flow.services())
                 names << service.name;
             return names;
         },
         [](CatalogueFlow &flow) { return flow.refresh(); }});
}

ListFlow orders() {
    return listFlow<OrdersFlow>(
        kOrders, QStringLiteral("reference_id"),
        [](int id, const QString &name) {
            return QJsonObject{{"id", id}, {"reference_id", name}, {"status", "pending"}};
        },
        {[](OrdersFlow &flow) { flow.chooseStatus(QStringLiteral("rejected")); },
         [](OrdersFlow &flow) {
             QStringList references;
             for (const OrderItem &order : flow.orders())
                 references << order.reference_id;
             return references;
         },
         [](OrdersFlow &flow) { return flow.refresh(); }});
}

ListFlow transactions() {
    return listFlow<WalletFlow>(
        kTransactions, QStringLiteral("description"),
        [](int id, const QString &name) {
            return QJsonObject{
                {"id", id},           {"amount", -2},        {"currency", "USD"},
                {"balance_after", 3}, {"description", name}, {"transaction_type", "order"}};
        },
        {[](WalletFlow &flow) { flow.changePage(2); },
         [](WalletFlow &flow) {
             QStringList descriptions;
             // The description is optional, so a missing one shows up as an empty name instead of
             // being left out of the list.
             for (const TransactionItem &item : flow.transactions())
                 descriptions << item.description.value_or(QString());
             return descriptions;
         },
         [](WalletFlow &flow) { return flow.refresh(); }});
}

// A page of `count` entries named `prefix` 1, 2, ...; the page count as the server spells it.
QByteArray pageOf(const ListFlow &flow, const QString &prefix, int count,
                  const QByteArray &pages = "1") {
    QJsonArray items;
    // Ids and names count from 1, in step with names(): prefix "A" and count 2 give A1 and A2 in
    // both.
    for (int i = 1; i <= count; ++i)
        items.append(flow.entry(i, prefix + QString::number(i)));
    QByteArray body = QJsonDocument(QJsonObject{{"items", items}}).toJson(QJsonDocument::Compact);
    // The closing brace is cut off and the page count is added as raw text, so it reaches the flow
    // digit for digit, even a number too large for an int. With "3" the body ends in
    // ],"total_pages":3}. The comma is right even for an empty page, because "items" is there in
    // any case.
    body.chop(1);
    return body + R"(,"total_pages":)" + pages + "}";
}

QStringList names(const QString &prefix, int count) {
    QStringList all;
    for (int i = 1; i <= count; ++i)
        all << prefix + QString::number(i);
    return all;
}

using CatalogueStep = std::function<void(CatalogueFlow &)>;
using OrdersStep = std::function<void(OrdersFlow &)>;

} // namespace

// Test data columns carry their values in a QVariant, which needs these types as meta types. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ListFlow)
Q_DECLARE_METATYPE(QList<CatalogueStep>)
Q_DECLARE_METATYPE(QList<OrdersStep>)
Q_DECLARE_METATYPE(std::optional<QString>)

// The catalogue, orders and wallet loaders without their screens: what they ask the server, what
// they keep when a load fails, which reply wins when loads overlap, and what happens when their
// owner goes while a request is out.
class ListFlowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedServer> _server;

    // Writes the deposit straight to the session, as if it had been started elsewhere. A flow does
    // not hear of it until it reads the store, which the wallet tests rely on.
    void storePendingDeposit(const QString &uid) {
        JsonObject record;
        record.insert(QStringLiteral("request_uid"), uid);
        SessionManager::instance().savePendingDeposit(uid, record);
    }

    // A request answered well after the ones before it: by its answer, those have come too.
    void waitForEarlierReplies(int afterMs) {
        // The 404 answers a request for a single order, a path of its own, so the counts for the
        // order list stay as they were. The delay given has to outlast the slowest reply still
        // out, as with 700 ms against 300 ms.
        ScriptedReply barrier = ScriptedReply::json(404, "{}");
        barrier.delayMs = afterMs;
        _server->on("GET", QStringLiteral("/mobile/v1/orders/99"), barrier);
        ApiService api;
        QVERIFY_THROWS_EXCEPTION(ApiException, test::await(api.getOrder(99)));
        // Lets anything the earlier replies have queued run before the caller looks at the flow
        // again.
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init() {
        _server = std::make_unique<ScriptedServer>();
        test::startSessionOn(*_server);
        // The wallet asks for its balance before its transactions, so a default reply spares the
        // tests that are about something else. A test can script its own over it.
        _server->on("GET", kBalance,
                    ScriptedReply::json(200, R"({"balance":250,"currency":"USD"})"));
    }

    void cleanup() {
        // Objects marked with deleteLater() are destroyed while the server still exists, so that
        // none carries over into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _server.reset();
    }

    void catalogueQueryFollowsTheFilters_data() {
        QTest::addColumn<QList<CatalogueStep>>("steps");
        // Only the last request's query is compared; the steps before it set up the state it has
        // to reflect.
        QTest::addColumn<Query>("query");
        const auto search = [](const QString &text) {
            return CatalogueStep([text](CatalogueFlow &flow) { flow.submitSearch(text); });
        };
        // No id stands for all groups, and the parameter is then left out of the query.
        const auto group = [](std::optional<qint64> id) {
            return CatalogueStep([id](CatalogueFlow &flow) { flow.selectGroup(id); });
        };
        const auto type = [](const QString &value) {
            return CatalogueStep([value](CatalogueFlow &flow) { flow.selectType(value); });
        };
        const auto page = [](int number) {
            return CatalogueStep([number](CatalogueFlow &flow) { flow.changePage(number); });
        };
        const CatalogueStep clear = [](CatalogueFlow &flow) { flow.clearSearch(); };
        const QString all = CatalogueFlow::kAllTypes;
        QTest::newRow("first page")
            << QList<CatalogueStep>{} << Query{{"page", "1"}, {"per_page", "50"}};
        // Moving to page 3 first shows that a search goes back to page 1; had the flow begun on
        // page 1, a missing reset would not be noticed.
        QTest::newRow("search from page one")
            << QList{page(3), search("iphone")}
            << Query{{"page", "1"}, {"per_page", "50"}, {"search", "iphone"}};
        QTest::newRow("spaces are sent as typed")
            << QList{search("  ")} << Query{{"page", "1"}, {"per_page", "50"}, {"search", "  "}};
        // Searching for "a" first gives the empty text something to remove. The parameter then
        // disappears rather than being sent empty.
        QTest::newRow("an empty search is none")
            << QList{search("a"), search("")} << Query{{"page", "1"}, {"per_page", "50"}};
        QTest::newRow("group from page one")
            << QList{page(2), group(7)}
            << Query{{"group_id", "7"}, {"page", "1"}, {"per_page", "50"}};
        QTest::newRow("all groups")
            << QList{group(7), group(std::nullopt)} << Query{{"page", "1"}, {"per_page", "50"}};
        QTest::newRow("type from page one")
            << QList{page(2), type("SERVER")}
            << Query{{"page", "1"}, {"per_page", "50"}, {"service_type", "SERVER"}};
        QTest::newRow("all types is never sent")
            << QList{type("SERVER"), type(all)} << Query{{"page", "1"}, {"per_page", "50"}};
        // The page change comes last because each of the other steps returns to page 1.
        QTest::newRow("a page keeps every filter")
            << QList{group(7), search("iphone"), type("SERVER"), page(2)}
            << Query{{"group_id", "7"},
                     {"page", "2"},
                     {"per_page", "50"},
                     {"search", "iphone"},
                     {"service_type", "SERVER"}};
        QTest::newRow("clearing the search keeps the rest")
            << QList{group(7), search("iphone"), page(2), clear}
            << Query{{"group_id", "7"}, {"page", "1"}, {"per_page", "50"}};
    }
    void catalogueQueryFollowsTheFilters() {
        QFETCH(QList<CatalogueStep>, steps);
        QFETCH(Query, query);
        // Three pages are reported so that the steps to pages 2 and 3 stay within the list.
        _server->on("GET", kServices,
                    ScriptedReply::json(200, pageOf(catalogue(), QStringLiteral("S"), 1, "3")));
        CatalogueFlow flow;
        flow.start();
        QTRY_VERIFY(!flow.isLoading());
        for (const CatalogueStep &step : steps) {
            const qsizetype before = _server->requestsTo(kServices).size();
            step(flow);
            // The step only begins the load: the loading flag is set at once, but the request
            // arrives when the event loop runs. Checking the flag here also gives the wait below
            // its meaning, as it would pass at once if no load had begun.
            QCOMPARE(_server->requestsTo(kServices).size(), before);
            QVERIFY(flow.isLoading());
            QTRY_COMPARE(_server->requestsTo(kServices).size(), before + 1);
            QTRY_VERIFY(!flow.isLoading());
        }
        QCOMPARE(sortedQuery(_server->requestsTo(kServices).constLast()), query);
    }

    void ordersQueryFollowsTheFilters_data() {
        QTest::addColumn<QList<OrdersStep>>("steps");
        QTest::addColumn<Query>("query");
        const auto typed = [](const QString &text) {
            // Only stores the text. The next load carries it, whether a submit, a status or a page
            // change starts it.
            return OrdersStep([text](OrdersFlow &flow) { flow.setSearchText(text); });
        };
        const auto status = [](const QString &key) {
            return OrdersStep([key](OrdersFlow &flow) { flow.chooseStatus(key); });
        };
        const auto page = [](int number) {
            return OrdersStep([number](OrdersFlow &flow) { flow.changePage(number); });
        };
        const OrdersStep submit = [](OrdersFlow &flow) { flow.submitSearch(); };
        const OrdersStep clear = [](OrdersFlow &flow) { flow.clearSearch(); };
        const QString all = OrdersFlow::kAllStatuses;
        QTest::newRow("first page")
            << QList<OrdersStep>{} << Query{{"page", "1"}, {"per_page", "20"}};
        QTest::newRow("status from page one")
            << QList{page(2), status("rejected")}
            << Query{{"page", "1"}, {"per_page", "20"}, {"status_filter", "rejected"}};
        QTest::newRow("all statuses is never sent")
            << QList{status("pending"), status(all)} << Query{{"page", "1"}, {"per_page", "20"}};
        QTest::newRow("submitted search from page one")
            << QList{page(3), typed("ORV-7"), submit}
            << Query{{"page", "1"}, {"per_page", "20"}, {"search", "ORV-7"}};
        // The text was never submitted, yet it goes along with page 2; a page change does not
        // return to page 1.
        QTest::newRow("typed search counts on a page change")
            << QList{typed("ORV-7"), page(2)}
            << Query{{"page", "2"}, {"per_page", "20"}, {"search", "ORV-7"}};
        QTest::newRow("typed search counts on a status change")
            << QList{typed("ORV-7"), status("completed")}
            << Query{{"page", "1"},
                     {"per_page", "20"},
                     {"search", "ORV-7"},
                     {"status_filter", "completed"}};
        // Clearing loads by itself: the text "x" goes, the page returns from 2 to 1 and the status
        // stays.
        QTest::newRow("clearing the search keeps the status")
            << QList{status("pending"), typed("x"), page(2), clear}
            << Query{{"page", "1"}, {"per_page", "20"}, {"status_filter", "pending"}};
    }
    void ordersQueryFollowsTheFilters() {
        QFETCH(QList<OrdersStep>, steps);
        QFETCH(Query, query);
        _server->on("GET", kOrders,
                    ScriptedReply::json(200, pageOf(orders(), QStringLiteral("R"), 1, "3")));
        OrdersFlow flow;
        flow.start();
        QTRY_VERIFY(!flow.isLoading());
        for (const OrdersStep &step : steps) {
            const qsizetype before = _server->requestsTo(kOrders).size();
            step(flow);
            if (!flow.isLoading()) continue; // typing alone loads nothing
            QTRY_COMPARE(_server->requestsTo(kOrders).size(), before + 1);
            QTRY_VERIFY(!flow.isLoading());
        }
        QCOMPARE(sortedQuery(_server->requestsTo(kOrders).constLast()), query);
    }

    void typingAloneLoadsNothing() {
        _server->on("GET", kOrders,
                    ScriptedReply::json(200, pageOf(orders(), QStringLiteral("R"), 1)));
        OrdersFlow flow;
        flow.start();
        QTRY_VERIFY(!flow.isLoading());
        // Attached after the first load, so any signal it counts comes from the typing.
        QSignalSpy changed(&flow, &OrdersFlow::changed);
        flow.setSearchText(QStringLiteral("ORV"));
        // Gives a request that was merely put off time to arrive before the count is taken.
        waitForEarlierReplies(100);
        QCOMPARE(_server->requestsTo(kOrders).size(), 1);
        QCOMPARE(changed.size(), 0);
    }

    void failedRefreshKeepsWhatWasShown_data() {
        QTest::addColumn<ListFlow>("flow");
        QTest::addColumn<bool>("cut");
        QTest::newRow("catalogue, error status") << catalogue() << false;
        QTest::newRow("catalogue, reply cut short") << catalogue() << true;
        QTest::newRow("orders, error status") << orders() << false;
        QTest::newRow("orders, reply cut short") << orders() << true;
        QTest::newRow("wallet, error status") << transactions() << false;
        QTest::newRow("wallet, reply cut short") << transactions() << true;
    }
    void failedRefreshKeepsWhatWasShown() {
        QFETCH(ListFlow, flow);
        QFETCH(bool, cut);
        // Three pages rather than one, so that a page count reset to its lowest value by the
        // failure would show up at the end.
        const QByteArray page = pageOf(flow, QStringLiteral("A"), 2, "3");
        _server->on("GET", flow.path, ScriptedReply::json(200, page));
        const std::unique_ptr<QObject> shown = flow.open();
        QTRY_VERIFY(!flow.loading(*shown));
        QCOMPARE(flow.shown(*shown), names(QStringLiteral("A"), 2));

        _server->on("GET", flow.path,
                    cut ? ScriptedReply::cutShort(200, page)
                        : ScriptedReply::json(500, R"({"detail":"down"})"));
        // Only the wallet asks for the balance; with this its whole refresh fails, not just the
        // list.
        _server->on("GET", kBalance, ScriptedReply::json(500, R"({"detail":"down"})"));
        // A failed load ends the refresh normally: an exception getting out of the flow would fail
        // the test here.
        test::await(flow.refresh(*shown));
        // The first load and one refresh: the refresh did ask the server, and a failed one is not
        // repeated.
        QCOMPARE(_server->requestsTo(flow.path).size(), 2);
        QVERIFY(!flow.loading(*shown));
        QCOMPARE(flow.shown(*shown), names(QStringLiteral("A"), 2));
        QCOMPARE(flow.totalPages(*shown), 3);
    }

    // The list stays on view while a refresh runs, and the refresh's reply replaces it.
    void refreshShowsItsReply_data() {
        QTest::addColumn<ListFlow>("flow");
        QTest::newRow("catalogue") << catalogue();
        QTest::newRow("orders") << orders();
    }
    void refreshShowsItsReply() {
        QFETCH(ListFlow, flow);
        _server->on("GET", flow.path,
                    ScriptedReply::json(200, pageOf(flow, QStringLiteral("A"), 2)));
        const std::unique_ptr<QObject> shown = flow.open();
        QTRY_VERIFY(!flow.loading(*shown));
        _server->on("GET", flow.path,
                    ScriptedReply::json(200, pageOf(flow, QStringLiteral("B"), 1)));
        // Knows only the two flows that have rows above. A row for another flow needs a branch
        // here, because the last cast would give null.
        const auto refreshing = [&] {
            if (auto *c = qobject_cast<CatalogueFlow *>(shown.get())) return c->isRefreshing();
            return qobject_cast<OrdersFlow *>(shown.get())->isRefreshing();
        };
        // A QCoro task runs at once up to its first suspension, so both flags can be checked
        // before anything is awaited.
        QCoro::Task<> refresh = flow.refresh(*shown);
        QVERIFY(refreshing());
        QVERIFY(flow.loading(*shown));
        // A task can only be moved, not copied, and awaiting it runs the event loop until the
        // reply has been taken in.
        test::await(std::move(refresh));
        QVERIFY(!refreshing());
        QVERIFY(!flow.loading(*shown));
        QCOMPARE(flow.shown(*shown), names(QStringLiteral("B"), 1));
    }

    // The first load answers late, after the user has already asked for something newer.
    void olderReplyIsDropped_data() {
        QTest::addColumn<ListFlow>("flow");
        QTest::newRow("catalogue, after a search") << catalogue();
        QTest::newRow("orders, after a status") << orders();
        QTest::newRow("wallet, after a page change") << transactions();
    }
    void olderReplyIsDropped() {
        QFETCH(ListFlow, flow);
        ScriptedReply slow = ScriptedReply::json(200, pageOf(flow, QStringLiteral("OLD"), 2, "2"));
        slow.delayMs = 300;
        _server->on("GET", flow.path, slow);
        const std::unique_ptr<QObject> shown = flow.open();
        // The slow reply has to be in use before another is scripted for the same path; otherwise
        // the first load would get the new one.
        QTRY_COMPARE(_server->requestsTo(flow.path).size(), 1);

        _server->on("GET", flow.path,
                    ScriptedReply::json(200, pageOf(flow, QStringLiteral("NEW"), 1, "2")));
        flow.newerLoad(*shown);
        // NEW1 is shown while the older reply is still out, about 300 ms after its request.
        QTRY_COMPARE(flow.shown(*shown), names(QStringLiteral("NEW"), 1));
        // The old reply has certainly come by now, so the same list afterwards means it was
        // dropped, not merely late. OLD1 and OLD2 would differ in both name and number.
        waitForEarlierReplies(700);
        QCOMPARE(flow.shown(*shown), names(QStringLiteral("NEW"), 1));
        // The dropped reply must not leave the loading flag set either.
        QVERIFY(!flow.loading(*shown));
    }

    // The page count reaches the pager whole, never below one.
    void pageCountFromTheReply_data() {
        QTest::addColumn<ListFlow>("flow");
        QTest::addColumn<QByteArray>("reported");
        QTest::addColumn<int>("pages");
        for (const auto &[name, flow] :
             {std::pair{"catalogue", catalogue()}, std::pair{"orders", orders()},
              std::pair{"wallet", transactions()}}) {
            QTest::addRow("%s, three", name) << flow << QByteArray("3") << 3;
            QTest::addRow("%s, none", name) << flow << QByteArray("0") << 1;
            QTest::addRow("%s, negative", name) << flow << QByteArray("-4") << 1;
            // 4294967297 is 2^32 + 1, which would wrap round to 1 if it were cut to 32 bits. The
            // expected value is the largest int instead, so a huge list does not turn into a
            // single page.
            QTest::addRow("%s, past an int", name) << flow << QByteArray("4294967297") << INT_MAX;
        }
    }
    void pageCountFromTheReply() {
        QFETCH(ListFlow, flow);
        QFETCH(QByteArray, reported);
        QFETCH(int, pages);
        _server->on("GET", flow.path,
                    ScriptedReply::json(200, pageOf(flow, QStringLiteral("A"), 1, reported)));
        const std::unique_ptr<QObject> shown = flow.open();
        QTRY_VERIFY(!flow.loading(*shown));
        QCOMPARE(flow.totalPages(*shown), pages);
    }

    // Closing a screen while its load is out: the reply, or its cancellation, reaches nobody.
    void ownerGoneWhileLoading_data() {
        QTest::addColumn<ListFlow>("flow");
        QTest::newRow("catalogue") << catalogue();
        QTest::newRow("orders") << orders();
        QTest::newRow("wallet") << transactions();
    }
    void ownerGoneWhileLoading() {
        QFETCH(ListFlow, flow);
        ScriptedReply slow = ScriptedReply::json(200, pageOf(flow, QStringLiteral("A"), 1));
        slow.delayMs = 200;
        _server->on("GET", flow.path, slow);
        std::unique_ptr<QObject> shown = flow.open();
        // Waits until the request has arrived, so that the flow is destroyed in the middle of a
        // load and not before it.
        QTRY_COMPARE(_server->requestsTo(flow.path).size(), 1);
        shown.reset();
        // Waits past the 200 ms reply. There is no flow left to compare; the test shows that the
        // late reply does no harm, since a callback into the destroyed flow could crash here.
        waitForEarlierReplies(400);
    }

    void catalogueGroupsLoadOnce_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("answered") << 200 << QStringList{"Apple", "Samsung"};
        QTest::newRow("failed: no groups") << 500 << QStringList{};
    }
    void catalogueGroupsLoadOnce() {
        QFETCH(int, status);
        QFETCH(QStringList, groups);
        // Both rows send the same body, so the empty list for status 500 comes from the status and
        // not from missing groups.
        _server->on("GET", kGroups,
                    ScriptedReply::json(status, R"({"groups":[{"id":4,"name":"Apple"},)"
                                                R"({"id":7,"name":"Samsung"}]})"));
        _server->on("GET", kServices,
                    ScriptedReply::json(200, pageOf(catalogue(), QStringLiteral("S"), 1)));
        CatalogueFlow flow;
        flow.start();
        QTRY_COMPARE(_server->requestsTo(kGroups).size(), 1);
        waitForEarlierReplies(100);
        // Starts another load of the services. The groups must not be asked for again, not even
        // when their first request failed.
        flow.selectGroup(7);
        QTRY_VERIFY(!flow.isLoading());
        QStringList shown;
        for (const ServiceGroup &group : flow.groups())
            shown << group.name;
        QCOMPARE(shown, groups);
        QCOMPARE(_server->requestsTo(kGroups).size(), 1);
    }

    // The stored deposit first, then the balance, then the movements; the first load ends with
    // the last of them. An empty stored id counts as none.
    void walletLoadsInTurn_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::optional<QString>>("pending");
        // A null string stores nothing, while the empty one in the last row stores a deposit whose
        // id is empty. Both have to end up as no pending deposit.
        QTest::newRow("no deposit") << QString() << std::optional<QString>();
        QTest::newRow("a deposit") << "dep-1" << std::optional<QString>("dep-1");
        QTest::newRow("an empty id") << "" << std::optional<QString>();
    }
    void walletLoadsInTurn() {
        QFETCH(QString, stored);
        QFETCH(std::optional<QString>, pending);
        // isNull() tells the two cases apart; isEmpty() would skip the row with the empty id.
        if (!stored.isNull()) storePendingDeposit(stored);
        ScriptedReply slowBalance = ScriptedReply::json(200, R"({"balance":250,"currency":"EUR"})");
        // The flow has to go on loading through this delay and through the transactions after it:
        // the wait below ends once and the transactions must be there by then.
        slowBalance.delayMs = 150;
        _server->on("GET", kBalance, slowBalance);
        _server->on("GET", kTransactions,
                    ScriptedReply::json(200, pageOf(transactions(), QStringLiteral("T"), 2)));
        WalletFlow flow;
        flow.start();
        // Read straight after start(), before any reply: the stored deposit comes from the session
        // and needs no server.
        QCOMPARE(flow.pendingDepositId(), pending);
        QTRY_VERIFY(!flow.isLoading());
        QStringList paths;
        // Only wallet paths are kept, so any other request cannot upset the order that is
        // compared.
        for (const RecordedRequest &request : _server->requests())
            if (request.path.startsWith(QLatin1String("/mobile/v1/wallet/"))) paths << request.path;
        QCOMPARE(paths, (QStringList{kBalance, kTransactions}));
        QCOMPARE(sortedQuery(_server->last()), (Query{{"page", "1"}, {"per_page", "20"}}));
        QVERIFY(flow.balance());
        QCOMPARE(flow.balance()->balance, 250.0);
        // init() scripts the same amount in USD, so EUR shows that the reply set in this test was
        // the one used.
        QCOMPARE(flow.balance()->currency, QStringLiteral("EUR"));
        QCOMPARE(flow.transactions().size(), 2);
    }

    void walletRefreshReadsTheStoredDepositAgain() {
        _server->on("GET", kTransactions,
                    ScriptedReply::json(200, pageOf(transactions(), QStringLiteral("T"), 1)));
        WalletFlow flow;
        flow.start();
        QTRY_VERIFY(!flow.isLoading());
        QVERIFY(!flow.pendingDepositId());
        // The flow is already open and is not told; only refresh() makes it read the store again.
        storePendingDeposit(QStringLiteral("dep-1"));
        _server->on("GET", kBalance,
                    ScriptedReply::json(200, R"({"balance":300,"currency":"USD"})"));
        test::await(flow.refresh());
        QCOMPARE(flow.pendingDepositId(), std::optional<QString>(QStringLiteral("dep-1")));
        QCOMPARE(flow.balance()->balance, 300.0);
        // One request from the first load and one from the refresh, which loads the transactions
        // again as well as the balance.
        QCOMPARE(_server->requestsTo(kTransactions).size(), 2);
    }

    // Whatever the server does, and even when the wallet closes meanwhile, the stored deposit
    // goes; the server is asked once however often the button is pressed.
    void cancelForgetsTheStoredDeposit_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("closeMeanwhile");
        QTest::newRow("server agrees") << "ok" << false;
        QTest::newRow("server refuses") << "error" << false;
        QTest::newRow("server unreachable") << "unreachable" << false;
        QTest::newRow("wallet closed meanwhile") << "ok" << true;
    }
    void cancelForgetsTheStoredDeposit() {
        QFETCH(QString, server);
        QFETCH(bool, closeMeanwhile);
        storePendingDeposit(QStringLiteral("dep-1"));
        ScriptedReply answer =
            ScriptedReply::json(server == QLatin1String("error") ? 500 : 200, R"({})");
        // Keeps the cancel out long enough for the second press and for closing the wallet to fall
        // within it.
        answer.delayMs = 200;
        _server->on("POST", kCancel, answer);
        auto flow = std::make_unique<WalletFlow>();
        flow->start();
        QTRY_VERIFY(!flow->isLoading());
        // The address changes only after the first load, so just the cancel misses the server. The
        // 200 scripted for it is then never used, and the count at the end is 0.
        if (server == QLatin1String("unreachable"))
            ApiClient::instance().setBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        flow->cancelPendingDeposit();
        QVERIFY(flow->isCancelling());
        // The first call sets isCancelling() before it returns, and while that holds a further
        // press must not send a second request.
        flow->cancelPendingDeposit();
        if (closeMeanwhile) {
            // The request has to be out before the flow is destroyed. The stored deposit must then
            // go although no flow is left, so that clean-up cannot depend on the flow being alive.
            QTRY_COMPARE(_server->requestsTo(kCancel).size(), 1);
            flow.reset();
            QTRY_VERIFY(!SessionManager::instance().getPendingDepositUid());
            return;
        }
        QTRY_VERIFY(!flow->pendingDepositId());
        QVERIFY(!flow->isCancelling());
        QVERIFY(!SessionManager::instance().getPendingDepositUid());
        QCOMPARE(_server->requestsTo(kCancel).size(),
                 server == QLatin1String("unreachable") ? 0 : 1);
    }

    // A deposit started while the cancel of an older one was out stays stored.
    void cancelLeavesANewerDepositStored() {
        storePendingDeposit(QStringLiteral("dep-1"));
        ScriptedReply slow = ScriptedReply::json(200, R"({})");
        slow.delayMs = 200;
        _server->on("POST", kCancel, slow);
        WalletFlow flow;
        flow.start();
        QTRY_VERIFY(!flow.isLoading());
        flow.cancelPendingDeposit();
        // The store now holds another id than the one being cancelled, whose reply takes 200 ms.
        storePendingDeposit(QStringLiteral("dep-2"));
        // The flow drops its own id, but the store keeps "dep-2": what is removed has to depend on
        // the cancelled id, not on whatever is stored when the reply comes.
        QTRY_VERIFY(!flow.pendingDepositId());
        QCOMPARE(SessionManager::instance().getPendingDepositUid(),
                 std::optional<QString>(QStringLiteral("dep-2")));
    }
};

// The flows run without their screens, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(ListFlowsTest)
#include "tst_list_flows.moc"
