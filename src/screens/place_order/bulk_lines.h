#pragma once

#include "data/models/service.h"
#include "utils/translate_fn.h"

#include <QList>
#include <QString>

namespace orvo {

// One entry of a bulk list and what the checks found in it.
struct BulkLine {
    int number = 0; // its line in the text, from 1, so the user finds it in the editor
    QString entry;  // the line without the blanks around it
    QString error;  // the rule it breaks; empty when it may be ordered

    bool valid() const { return error.isEmpty(); }
    bool operator==(const BulkLine &) const = default;
};

// A run places at most this many orders; later entries are refused where they stand.
inline constexpr int kBulkMaxLines = 500;

// Splits pasted or typed text into entries, one per line: "\r\n", "\n" and "\r" all end a line,
// blanks around an entry are dropped and empty lines skipped. Each entry is checked with the
// rules of the single main input (its filters become refusals, since nothing filters a paste),
// and an entry repeating an earlier one is flagged: the same device twice in one run is a slip.
QList<BulkLine> checkBulkLines(const QString &text, const ServiceItem &service,
                               const TranslateFn &t);

int validLineCount(const QList<BulkLine> &lines);

// The cost of the run: the price times the valid lines times the effective quantity.
QString bulkTotal(const ServiceItem &service, int validLines, qint64 quantity);

// "Place 18 orders · $90.00".
QString bulkConfirmLabel(const ServiceItem &service, int validLines, qint64 quantity,
                         const TranslateFn &t);

} // namespace orvo
