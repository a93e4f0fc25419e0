#pragma once

#include "screens/csv_export.h"
#include "utils/translate_fn.h"

#include <QStringList>

#include <optional>

namespace orvo {

struct OrderItem;

// The orders list as a CSV file: what the status filter and the search select, every page.
// Dates are written as the server sends them, money with the server's decimal places and a point,
// and the result as plain text with its line breaks.
class OrdersExport {
public:
    // Orders asked for per page; fewer requests than the list's own pages of 20.
    static constexpr int kPageSize = 100;

    static QStringList header(const TranslateFn &t);
    static QStringList row(const OrderItem &order, int decimalPlaces);
    static CsvExportJob job(std::optional<QString> status, QString search, const TranslateFn &t);
};

} // namespace orvo
