#pragma once

#include "screens/csv_export.h"
#include "utils/translate_fn.h"

#include <QStringList>

namespace orvo {

struct TransactionItem;

// Every movement of the wallet as a CSV file, with the columns of the movements table: the amount
// signed as the table shows it, the date as the server sends it, money with the server's decimal
// places and a point.
class WalletExport {
public:
    static QStringList header(const TranslateFn &t);
    static QStringList row(const TransactionItem &item, int decimalPlaces);
    static CsvExportJob job(const TranslateFn &t);
};

} // namespace orvo
