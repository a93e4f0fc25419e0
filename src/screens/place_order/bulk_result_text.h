#pragma once

#include "screens/place_order/bulk_order_flow.h"
#include "utils/csv_writer.h"
#include "utils/translate_fn.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvo {

// The last column of a result row: the order's status as the server wrote it, or why the line
// was not placed.
QString bulkResultStatus(const BulkResult &result, const TranslateFn &t);

// The columns of the results: line, entry, reference, status.
QStringList bulkResultHeadings(const TranslateFn &t);
QStringList bulkResultCells(const BulkResult &result, const TranslateFn &t);

// The results to paste into a spreadsheet: the headings, then one row per line, cells split by
// tabs and rows ended by "\n". Tabs and line breaks inside a cell become blanks.
QString bulkResultsTsv(const QList<BulkResult> &results, const TranslateFn &t);

// The same table as a CSV file.
CsvWriter bulkResultsCsv(const QList<BulkResult> &results, const TranslateFn &t);

// "12 / 40 · about 8 s left"; the estimate only once there is one.
QString bulkProgressText(int done, int total, std::optional<qint64> remainingMs,
                         const TranslateFn &t);

// Why the run ended early; empty when it did not.
QString bulkStopText(BulkStop reason, const QString &serverMessage, const TranslateFn &t);

} // namespace orvo
