#pragma once

#include "data/api/api_errors.h"
#include "data/models/wallet.h"

#include "widgets/terminal/kit_widget.h"

#include <QList>

#include <functional>

namespace orvo {

// The wide layout's movements: type, description, date, amount and balance after, in columns
// of relative widths 2 : 5 : 3 : 2 : 2. Rows are read-only.
class TransactionsTable : public KitWidget {
    Q_OBJECT

public:
    TransactionsTable(const QList<TransactionItem> &items, const TranslateFn &t,
                      QWidget *parent = nullptr);

    // The texts of one data row, column by column, as shown (before upper-casing by the font).
    QStringList rowTexts(int row) const;
    QStringList headerTexts() const;
    int rowCount() const { return int(_rows.size()) - 1; }
    // The colour the amount of a row is drawn in.
    QColor amountColor(int row) const;

protected:
    void restyle() override;

private:
    // Gives a cell its font and colour now and on every theme change.
    void _styled(std::function<void()> restyleCell);

    QList<QWidget *> _rows; // the header first
    QList<std::function<void()>> _cellStyles;
};

} // namespace orvo
