// The layout stays left to right in every language, while right-to-left texts still read right
// to left: each title, label and heading must stand where its English text does.

#include "context/orvo_app_state.h"
#include "coro_wait.h"
#include "data/models/order.h"
#include "data/models/wallet.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/orders/orders_table.h"
#include "screens/place_order/bulk/bulk_result_table.h"
#include "screens/wallet/transactions_table.h"
#include "ui_fixture.h"
#include "widgets/elided_value_label.h"
#include "widgets/title_bar.h"

#include <QLabel>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace orvo;

namespace {

// Picks which table build() makes; it travels through the data rows as a test column.
enum class Table { Wallet, Orders, Bulk };

// A glyph's side bearing keeps its ink a pixel or two inside the box it was aligned to.
constexpr int kSlack = 3;

// The first and last columns of `area` holding a pixel unlike the area's most common colour, the
// background: where text was drawn. {-1, -1} when nothing was.
std::pair<int, int> inkSpan(const QImage &image, const QRect &area) {
    // The most frequent exact colour is taken as the background, which holds while the flat fill
    // covers more pixels than one single shade of the text. The area must contain at least one
    // pixel, because the maximum is read from the counts without an empty check.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                         [](const auto &a, const auto &b) { return a.second < b.second; })
            ->first;
    // The three channel differences are summed and must exceed 96, so faint edge smoothing is not
    // taken for text. On black, grey 32,32,32 sums to 96 and is background, while 33,33,33 sums to
    // 99 and is ink.
    const auto differs = [background](QRgb pixel) {
        return qAbs(qRed(pixel) - qRed(background)) + qAbs(qGreen(pixel) - qGreen(background)) +
                   qAbs(qBlue(pixel) - qBlue(background)) >
               96;
    };
    std::pair<int, int> span{-1, -1};
    // Columns are walked left to right, so the first hit fixes the left end and each later hit
    // moves the right end. The break leaves just the current column, as one differing pixel is
    // enough for it.
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (differs(image.pixel(x, y))) {
                if (span.first < 0) span.first = x;
                span.second = x;
                break;
            }
    return span;
}

// The cells of a table built from labels: the labels of its topmost row, left to right.
QList<QRect> headerCells(const QWidget *table) {
    // Finds the top row in a single pass: a label higher than those seen so far throws away the
    // collected cells and starts again. With tops 40, 8, 8 the first label is dropped and the two
    // at 8 remain. A table without such labels gives an empty list.
    QList<QRect> cells;
    int top = std::numeric_limits<int>::max();
    for (const auto *label : table->findChildren<ElidedValueLabel *>()) {
        // Positions are mapped to the table because a label may sit inside nested row widgets, and
        // the grabbed image is measured from the table's own corner.
        const QRect cell(label->mapTo(table, QPoint()), label->size());
        if (cell.top() < top) {
            top = cell.top();
            cells.clear();
        }
        if (cell.top() == top) cells.append(cell);
    }
    // Child order need not follow the position on screen, and callers match the cells to columns
    // by index.
    std::sort(cells.begin(), cells.end(),
              [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
    return cells;
}

OrderItem order() {
    OrderItem item;
    item.id = 7;
    item.reference_id = QStringLiteral("ORD-7");
    item.service_name = QStringLiteral("Unlock");
    item.imei = QStringLiteral("356938035643809");
    item.price = 12.5;
    item.status = QStringLiteral("completed");
    item.created_at = QStringLiteral("2024-05-01T10:20:30Z");
    return item;
}

TransactionItem movement() {
    TransactionItem item;
    item.id = 1;
    item.amount = 20;
    item.balance_after = 250;
    item.transaction_type = QStringLiteral("deposit");
    item.description = QStringLiteral("Top-up");
    item.created_at = QStringLiteral("2024-05-01T10:20:30Z");
    return item;
}

} // namespace

// Renders the tables and the title bar in English and Arabic and measures the drawn pixels instead
// of asking for alignment flags, so a mirrored layout shows up however it came about.
class TextDirectionTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<OrvoAppState> _state;

    // Waits for the locale change to finish before the state refreshes its strings, so the refresh
    // sees the new language. It needs a live _state.
    void useLocale(const QString &code) {
        test::await(LocaleManager::instance().setLocale(code));
        _state->updateStrings();
    }

    // The returned function keeps a plain pointer to the state, so a table built with it must be
    // gone before cleanup() drops _state. The tests hold their widgets as locals, which ensures
    // that.
    TranslateFn translate() const {
        return [state = _state.get()](const QString &key, const QString &fallback) {
            return state->t(key, fallback);
        };
    }

    // The table as the wallet, the Orders list and a bulk run show it on a wide window, with
    // its heading cells.
    std::pair<std::unique_ptr<QWidget>, std::function<QList<QRect>()>> build(Table table) {
        switch (table) {
        case Table::Wallet: {
            auto widget = std::make_unique<TransactionsTable>(QList{movement()}, translate());
            // The plain pointer is taken before ownership moves into the result. The heading
            // function stays valid just as long as the caller keeps the returned widget.
            QWidget *shown = widget.get();
            return {std::move(widget), [shown] { return headerCells(shown); }};
        }
        case Table::Orders: {
            auto widget = std::make_unique<OrdersTable>(QList{order()}, translate(), [](qint64) {});
            QWidget *shown = widget.get();
            return {std::move(widget), [shown] { return headerCells(shown); }};
        }
        case Table::Bulk:
            break;
        }
        // This table reports its heading areas through headingRect() by column index, so the label
        // search is not used for it.
        auto widget = std::make_unique<BulkResultTable>([](qint64) {});
        BulkResult result;
        result.line = 1;
        result.entry = QStringLiteral("356938035643809");
        result.state = BulkLineState::Placed;
        result.orderId = 7;
        result.reference = QStringLiteral("ORD-7");
        widget->setResults({result});
        BulkResultTable *shown = widget.get();
        return {std::move(widget), [shown] {
                    QList<QRect> cells;
                    // Four columns, matching the four flags the bulk rows expect.
                    for (int i = 0; i < 4; ++i)
                        cells.append(shown->headingRect(i));
                    return cells;
                }};
    }

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void init() {
        // Fresh in-memory stores for each test keep a saved language or setting from reaching the
        // next one.
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        SessionManager::instance().setDecimalPlaces(2);
        _state = std::make_unique<OrvoAppState>();
    }

    void cleanup() {
        // The locale lives in a shared instance, so it is put back to English here. This has to
        // come before the reset, since useLocale() works through _state.
        useLocale(QStringLiteral("en"));
        _state.reset();
    }

    // Each heading stands against the edge its column's values keep: the figures' columns to
    // the right, the others to the left.
    void headingsStandOverTheirColumns_data() {
        QTest::addColumn<Table>("table");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<bool>>("toTheRight");
        // One flag per column, true for right-aligned figures. The same lists serve both
        // languages, which is the point: Arabic must not swap the sides. Their lengths also fix
        // the expected number of columns.
        const QList<bool> wallet{false, false, false, true, true};
        const QList<bool> orders{false, false, false, false, false, true};
        const QList<bool> bulk{true, false, false, false};
        for (const char *locale : {"en", "ar"}) {
            QTest::addRow("wallet %s", locale) << Table::Wallet << locale << wallet;
            QTest::addRow("orders %s", locale) << Table::Orders << locale << orders;
            QTest::addRow("bulk %s", locale) << Table::Bulk << locale << bulk;
        }
    }
    void headingsStandOverTheirColumns() {
        QFETCH(Table, table);
        QFETCH(QString, locale);
        QFETCH(QList<bool>, toTheRight);
        useLocale(locale);
        auto [widget, headings] = build(table);
        widget->resize(1200, widget->sizeHint().height());
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        // Asked for only now, after the resize and the exposure, so that the rectangles are those
        // of the final layout.
        const QList<QRect> cells = headings();
        // Equal sizes are also what makes the lookup of the flag by index below valid.
        QCOMPARE(cells.size(), toTheRight.size());
        const QImage image = widget->grab().toImage();
        for (int i = 0; i < cells.size(); ++i) {
            const QRect &cell = cells.at(i);
            const auto [left, right] = inkSpan(image, cell);
            // This check must come first: without ink the span is -1, and the gap of a
            // left-aligned column would come out negative and pass.
            QVERIFY2(left >= 0, qPrintable(QStringLiteral("column %1 has no heading").arg(i)));
            // QRect::right() is the last column inside the cell, so a gap of 0 means the ink
            // touches the edge. For a right-aligned cell spanning 100..199 with ink at 150..198
            // the gap is 1 and passes; ink at 102..150 gives 49 and fails.
            const int gap = toTheRight.at(i) ? cell.right() - right : left - cell.left();
            QVERIFY2(gap <= kSlack, qPrintable(QStringLiteral("column %1 (%2..%3): text %4..%5")
                                                   .arg(i)
                                                   .arg(cell.left())
                                                   .arg(cell.right())
                                                   .arg(left)
                                                   .arg(right)));
        }
    }

    void titleStandsAtTheStart_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void titleStandsAtTheStart() {
        QFETCH(QString, locale);
        useLocale(locale);
        TitleBar bar;
        bar.setTitle(
            _state->t(QStringLiteral("common.description"), QStringLiteral("Description")));
        // Proves that the Arabic row really carries a right-to-left text. With an English fallback
        // the position check would pass without testing anything.
        QCOMPARE(bar.title().isRightToLeft(), locale == QLatin1String("ar"));
        bar.resize(1000, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The first label found in the bar is taken to be the one that shows the title.
        const auto *title = bar.findChild<QLabel *>();
        const QRect cell(title->mapTo(&bar, QPoint()), title->size());
        const auto [left, right] = inkSpan(bar.grab().toImage(), cell);
        // As with the headings, a missing text would give -1 and slip through the distance check.
        QVERIFY(left >= 0);
        QVERIFY2(left - cell.left() <= kSlack,
                 qPrintable(QStringLiteral("title box %1..%2, text %3..%4")
                                .arg(cell.left())
                                .arg(cell.right())
                                .arg(left)
                                .arg(right)));
    }
};

QTEST_MAIN(TextDirectionTest)
#include "tst_text_direction.moc"
