/*
 * Builds a five-column table once from the list given to the constructor: a header, then one row
 * per item in list order. Each cell's look is stored as a callback in `_cellStyles`, so restyle()
 * can recolour the table without rebuilding it. `_rows` holds the header first and the items after
 * it, and the methods that read texts and colours back rely on that order and on the column
 * positions. Values are not refreshed later, so new data needs a new table.
 */
#include "screens/wallet/transactions_table.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "data/repositories/session_manager.h"
#include "screens/screen_support.h"
#include "screens/wallet/tabular_amount.h"
#include "screens/wallet/transaction_rules.h"
#include "screens/wallet/wallet_style.h"
#include "utils/formatters.h"
#include "widgets/elided_value_label.h"
#include "widgets/text_alignment.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

// One line of the table: cells side by side, and a 1 px line under it unless it is the last.
class TableRow : public KitWidget {
public:
    TableRow(int paddingV, bool ruled, bool filled)
        : _ruled(ruled)
        , _filled(filled) {
        auto *row = new QHBoxLayout(this);
        const int paddingH = kTxTable.paddingH;
        // The extra pixel at the bottom is room for the line: with a vertical padding of 10 a
        // ruled row gets 11 below, and the content keeps its full 10.
        row->setContentsMargins(paddingH, paddingV, paddingH, paddingV + (ruled ? 1 : 0));
        row->setSpacing(kTxTable.columnGap);
    }

    // Ignoring the cells' own widths leaves the stretch factors alone to set the columns, which is
    // what lines them up across rows with separate layouts. Cells must be added in column order,
    // because `_cells` is later read by position.
    void addCell(QWidget *cell, int column) {
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        static_cast<QHBoxLayout *>(layout())->addWidget(cell, kTxTable.stretch.at(column));
        _cells.append(cell);
    }

    const QList<QWidget *> &cells() const { return _cells; }

protected:
    void paintEvent(QPaintEvent *) override {
        const auto &pal = TerminalStyle::of(this).palette();
        QPainter p(this);
        if (_filled) p.fillRect(rect(), TerminalPalette::c(pal.surface));
        // Drawn after the fill, which would otherwise cover it.
        if (_ruled) p.fillRect(QRect(0, height() - 1, width(), 1), TerminalPalette::c(pal.line));
    }

private:
    bool _ruled;
    bool _filled;
    QList<QWidget *> _cells;
};

// Takes a palette member instead of a colour, so a stored callback looks up the current theme each
// time it runs.
QColor paletteColor(QRgb TerminalPalette::*role) {
    return TerminalPalette::c(TerminalStyle::instance().palette().*role);
}

} // namespace

// Styles the cell at once and keeps the callback for later theme changes. The call has to precede
// the move, which leaves `restyleCell` unusable.
void TransactionsTable::_styled(std::function<void()> restyleCell) {
    restyleCell();
    _cellStyles.append(std::move(restyleCell));
}

// The callbacks hold raw pointers to the cells, so no cell may be deleted while the table lives
// on.
void TransactionsTable::restyle() {
    for (const auto &restyleCell : std::as_const(_cellStyles))
        restyleCell();
}

TransactionsTable::TransactionsTable(const QList<TransactionItem> &items, const TranslateFn &t,
                                     QWidget *parent)
    : KitWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString copyLabel = t(QStringLiteral("common.copy"), QStringLiteral("Copy"));

    // A text cell whose font and colour follow the theme; its context menu entry is `copyLabel`.
    const auto textCell = [this, &copyLabel](const QString &text, TextRole role,
                                             QRgb TerminalPalette::*color,
                                             Qt::Alignment alignment = Qt::AlignLeft) {
        auto *cell = new ElidedValueLabel;
        cell->setValue(text);
        cell->setCopyLabel(copyLabel);
        cell->setAlignment(layoutAligned(alignment | Qt::AlignVCenter));
        // Captures by value because the callback outlives this constructor. The font must be set
        // before the height, which is measured from it.
        _styled([cell, role, color] {
            paintLabel(cell, textFont(role), paletteColor(color));
            // One line of the font exactly: the label's own text layout rounds a pixel up.
            cell->setFixedHeight(cell->fontMetrics().height());
        });
        return cell;
    };
    auto *header = new TableRow(kTxTable.headerPaddingV, true, true);
    const QList<std::pair<QString, QString>> titles{
        {QStringLiteral("common.type"), QStringLiteral("Type")},
        {QStringLiteral("common.description"), QStringLiteral("Description")},
        {QStringLiteral("common.date"), QStringLiteral("Date")},
        {QStringLiteral("common.amount"), QStringLiteral("Amount")},
        {QStringLiteral("user.balance"), QStringLiteral("Balance")}};
    // The index serves as title, column and stretch position at once, so the titles must keep the
    // order in which the item rows add their cells. Columns 3 and 4 hold money and are aligned
    // right.
    for (int i = 0; i < titles.size(); ++i)
        header->addCell(textCell(t(titles[i].first, titles[i].second).toUpper(),
                                 TextRole::LabelMedium, &TerminalPalette::textMuted,
                                 i >= 3 ? Qt::AlignRight : Qt::AlignLeft),
                        i);
    column->addWidget(header);
    // Appended before the items, which fixes the header at index 0 even when the list is empty.
    _rows.append(header);

    for (int i = 0; i < items.size(); ++i) {
        const TransactionItem &item = items[i];
        const bool positive = isPositiveAmount(item.amount);
        // Only rows with a successor are ruled: of three items, the first two get a line and the
        // third does not.
        auto *row = new TableRow(kTxTable.rowPaddingV, i + 1 < items.size(), false);
        row->addCell(textCell(item.transaction_type.toUpper(), TextRole::CodeXSmallTracked,
                              &TerminalPalette::textDim),
                     0);
        // A missing description still gets an empty cell, so the columns after it keep their
        // places.
        row->addCell(textCell(item.description.value_or(QString()), TextRole::CopySmall,
                              &TerminalPalette::text),
                     1);
        row->addCell(textCell(formatApiDate(item.created_at), TextRole::CodeXSmall,
                              &TerminalPalette::textMuted),
                     2);
        auto *amount = new TabularAmount(
            formatSignedAmount(item.amount, SessionManager::instance().getDecimalPlaces()),
            kTxTable.figureSize, kTxTable.amountWeight, Qt::AlignRight);
        amount->setSelectable(copyLabel);
        // Captures the finished `positive` flag and not the item, since the table keeps no copy of
        // the list. Zero counts as positive and gets the accent ink.
        _styled([amount, positive] {
            const auto &style = TerminalStyle::instance();
            amount->setColor(positive ? AccentInk::on(style, style.palette().surface)
                                      : TerminalPalette::c(style.palette().text));
        });
        row->addCell(amount, 3);
        auto *balance = new TabularAmount(
            formatMoney(item.balance_after, SessionManager::instance().getDecimalPlaces()),
            kTxTable.figureSize, kTxTable.balanceWeight, Qt::AlignRight);
        balance->setSelectable(copyLabel);
        _styled([balance] { balance->setColor(paletteColor(&TerminalPalette::textDim)); });
        row->addCell(balance, 4);
        column->addWidget(row);
        _rows.append(row);
    }
}

namespace {
// Item rows mix two cell classes, so the text is fetched according to the actual type; another
// kind of widget would give an empty string.
QString cellText(const QWidget *cell) {
    if (const auto *label = qobject_cast<const ElidedValueLabel *>(cell)) return label->value();
    if (const auto *amount = qobject_cast<const TabularAmount *>(cell)) return amount->text();
    return QString();
}
} // namespace

QStringList TransactionsTable::headerTexts() const {
    QStringList texts;
    for (const QWidget *cell : static_cast<const TableRow *>(_rows.first())->cells())
        texts.append(cellText(cell));
    return texts;
}

// `row` counts items from zero and the added one skips the header: row 0 reads `_rows` at 1. It
// has to be below the number of items.
QStringList TransactionsTable::rowTexts(int row) const {
    QStringList texts;
    for (const QWidget *cell : static_cast<const TableRow *>(_rows.at(row + 1))->cells())
        texts.append(cellText(cell));
    return texts;
}

QColor TransactionsTable::amountColor(int row) const {
    // Position 3 is the amount column, a TabularAmount in each item row; the unchecked cast below
    // depends on that, so moving the column means changing this index too.
    const auto *cell = static_cast<const TableRow *>(_rows.at(row + 1))->cells().at(3);
    return static_cast<const TabularAmount *>(cell)->color();
}

} // namespace orvo
