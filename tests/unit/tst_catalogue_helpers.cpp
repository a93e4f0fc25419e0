/*
 * Checks catalogue and order form rules by calling their functions directly and comparing the
 * values returned. servicesOfTypes builds the input for the type filter, which runs in two stages,
 * typesOf and then typeItems; the other tests fill in a ServiceItem, a group list or a width by
 * hand. The session's decimal places are shared state: priceText changes them per row and sets
 * them back to 2 at its end.
 */
#include "data/repositories/session_manager.h"
#include "screens/place_order/order_form_logic.h"
#include "screens/place_order/service_header.h"
#include "screens/place_order/summary_card.h"
#include "screens/services/catalogue_flow.h"
#include "screens/services/group_dropdown.h"
#include "screens/services/service_card.h"
#include "screens/services/service_collection.h"
#include "screens/services/services_screen.h"
#include "widgets/terminal/terminal_seg.h"

#include <QtTest>

#include <memory>

using namespace orvo;

namespace {

// Ids run from 1 in list order. An empty string is stored as a given but empty type, whereas the
// marker for no type leaves the optional unset, so both cases can be tested.
QList<ServiceItem> servicesOfTypes(const QStringList &types) {
    QList<ServiceItem> services;
    for (const QString &type : types) {
        ServiceItem service;
        service.id = services.size() + 1;
        service.name = QStringLiteral("Service");
        // "<none>" stands for a service that carries no type at all.
        if (type != QLatin1String("<none>")) service.service_type = type;
        services << service;
    }
    return services;
}

} // namespace

// The catalogue's pure rules: the type options, the price text (shared with the order form), the
// group name in the box and the grid's geometry.
class CatalogueHelpersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
    }

    void typeFilters_data() {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("empty page offers only all") << QStringList() << QStringList{"__all"};
        QTest::newRow("unknown first, then SERVER")
            << QStringList{"UNLOCK", "SERVER"} << QStringList{"__all", "SERVER", "UNLOCK"};
        QTest::newRow("FILE before IMEI in the page")
            << QStringList{"FILE", "IMEI"} << QStringList{"__all", "IMEI", "FILE"};
        // Known types follow the order IMEI, SERVER, REMOTE, FILE whatever order the page has, and
        // a repeated type gives one option.
        QTest::newRow("fixed order, duplicates once")
            << QStringList{"FILE", "REMOTE", "IMEI", "SERVER", "IMEI", "FILE"}
            << QStringList{"__all", "IMEI", "SERVER", "REMOTE", "FILE"};
        QTest::newRow("others keep first appearance")
            << QStringList{"zeta", "IMEI", "alpha", "zeta"}
            << QStringList{"__all", "IMEI", "zeta", "alpha"};
        QTest::newRow("missing and empty types are skipped")
            << QStringList{"<none>", "", "REMOTE"} << QStringList{"__all", "REMOTE"};
        // Lower-case imei does not match the known IMEI, so it follows as an unknown type.
        QTest::newRow("case matters")
            << QStringList{"imei", "IMEI"} << QStringList{"__all", "IMEI", "imei"};
    }
    void typeFilters() {
        QFETCH(QStringList, types);
        QFETCH(QStringList, options);
        const QList<TerminalSegItem> items = ServicesScreen::typeItems(
            CatalogueFlow::typesOf(servicesOfTypes(types)), QStringLiteral("All"));
        QStringList values;
        for (const TerminalSegItem &item : items) {
            values << item.value;
            // Types are shown as they are, never translated; only "all" has a label of its own.
            QCOMPARE(item.label,
                     item.value == CatalogueFlow::kAllTypes ? QStringLiteral("All") : item.value);
        }
        QCOMPARE(values, options);
    }

    void priceText_data() {
        QTest::addColumn<bool>("hasSymbol");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no symbol is dollars") << false << "" << 2 << "$12.50";
        QTest::newRow("empty symbol is dollars") << true << "" << 3 << "$12.500";
        QTest::newRow("own symbol") << true << "\u20ac" << 2 << "\u20ac12.50";
    }
    void priceText() {
        QFETCH(bool, hasSymbol);
        QFETCH(QString, symbol);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        SessionManager::instance().setDecimalPlaces(decimals);
        ServiceItem service;
        service.price = 12.5;
        // Left unset without the flag, so that a missing symbol and an empty one are separate
        // cases.
        if (hasSymbol) service.currency_symbol = symbol;
        const TranslateFn english = [](const QString &, const QString &fallback) {
            return fallback;
        };
        ServiceHeader header(service);
        header.render(english);
        SummaryCard summary(service);
        // Quantity 1 makes the total equal the unit price, so a single expected text serves the
        // card, the header, the summary and the button label.
        summary.render(1, english);
        // The catalogue card and every price the order form writes follow one rule.
        QCOMPARE(ServiceCard::priceText(service), shown);
        QCOMPARE(header.priceText(), shown);
        QCOMPARE(summary.totalText(), shown);
        QCOMPARE(totalLabel(service, 1, english), QStringLiteral("Confirm Order \u00b7 ") + shown);
        SessionManager::instance().setDecimalPlaces(2);
    }

    void logoFallsBackToTheGroupLogo() {
        ServiceItem service;
        // The same service gains one logo per step: none gives an empty address, the group's logo
        // fills in, and the service's own image wins over it.
        QCOMPARE(ServiceCard::logoUrl(service), QString());
        service.group_logo_url = QStringLiteral("http://x/g.png");
        QCOMPARE(ServiceCard::logoUrl(service), QStringLiteral("http://x/g.png"));
        service.image_url = QStringLiteral("http://x/s.png");
        QCOMPARE(ServiceCard::logoUrl(service), QStringLiteral("http://x/s.png"));
    }

    void dropdownName() {
        // The ids 4 and 7 differ from the list positions, so a lookup by index would fail on them.
        const QList<ServiceGroup> groups{{4, QStringLiteral("Apple"), {}, {}, {}},
                                         {7, QStringLiteral("Samsung"), {}, {}, {}}};
        const QString all = QStringLiteral("All groups");
        QCOMPARE(GroupDropdown::selectedName(groups, std::nullopt, all), all);
        QCOMPARE(GroupDropdown::selectedName(groups, 7, all), QStringLiteral("Samsung"));
        // A selection the list no longer holds reads as all groups.
        QCOMPARE(GroupDropdown::selectedName(groups, 9, all), all);
    }

    void gridGeometry_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrower than one tile") << 300 << 1;
        // The width includes a 24 pixel margin on both sides, hence + 48. One tile may fill 340;
        // at 341 it would be too wide, so two columns are used. Two tiles and their gap take 340 +
        // 10 + 340 = 690.
        QTest::newRow("exactly one full tile") << 340 + 48 << 1;
        QTest::newRow("just over one tile") << 341 + 48 << 2;
        QTest::newRow("two full tiles") << 690 + 48 << 2;
        // 1100 - 48 leaves 1052. Three tiles reach at most 3 x 340 + 20 = 1040, so a fourth column
        // is needed and the tiles shrink to (1052 - 30) / 4 = 255.5.
        QTest::newRow("wide") << 1100 << 4;
    }
    void gridGeometry() {
        QFETCH(int, width);
        QFETCH(int, columns);
        const auto grid = ServiceCollection::gridFor(width, 24);
        QCOMPARE(grid.columns, columns);
        QVERIFY(grid.tileWidth <= ServiceCollection::kMaxTileWidth);
        QCOMPARE(grid.tileHeight, grid.tileWidth / ServiceCollection::kTileRatio);
        // Tiles and the 10 pixel gaps between them must fill the width inside the margins; the
        // small tolerance absorbs floating-point division.
        const qreal used = grid.columns * grid.tileWidth + (grid.columns - 1) * 10;
        QVERIFY(qAbs(used - (width - 48)) < 0.01);
    }
};

// Unlike the guiless variant, this starts an application with GUI support, without which a QWidget
// cannot be created.
QTEST_MAIN(CatalogueHelpersTest)
#include "tst_catalogue_helpers.moc"
