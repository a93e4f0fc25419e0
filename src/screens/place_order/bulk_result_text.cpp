/*
 * Puts the results and state of a bulk run into words for the table, the clipboard, the CSV export
 * and the progress panel. The headings and bulkResultCells() share one column order, and both
 * exports are built from them, so they carry the same texts. The functions keep no state: the
 * language comes in through the translate function passed by the caller.
 */
#include "screens/place_order/bulk_result_text.h"

#include <QStringList>

namespace orvo {

QString bulkResultStatus(const BulkResult &result, const TranslateFn &t) {
    switch (result.state) {
    case BulkLineState::Waiting:
        return t(QStringLiteral("bulk.waiting"), QStringLiteral("Waiting"));
    case BulkLineState::Sending:
        return t(QStringLiteral("bulk.sending"), QStringLiteral("Sending…"));
    case BulkLineState::Asking:
        return t(QStringLiteral("bulk.asking"), QStringLiteral("Duplicate: waiting for you"));
    case BulkLineState::Placed:
        // The status stored from the order reply is shown as it is, without going through the
        // translator.
        return result.orderStatus;
    case BulkLineState::Skipped:
    case BulkLineState::Failed:
        return result.error;
    case BulkLineState::NotSent:
        return t(QStringLiteral("bulk.not_sent"), QStringLiteral("Not sent"));
    }
    // The switch has no default, so a compiler can warn when a new state is left out; this return
    // covers a value outside the listed ones.
    return QString();
}

QStringList bulkResultHeadings(const TranslateFn &t) {
    return {t(QStringLiteral("bulk.col_line"), QStringLiteral("Line")),
            t(QStringLiteral("bulk.col_entry"), QStringLiteral("Entry")),
            t(QStringLiteral("common.reference"), QStringLiteral("Reference")),
            t(QStringLiteral("common.status"), QStringLiteral("Status"))};
}

// The order must match bulkResultHeadings() and the column kinds in bulkResultsCsv(); a new column
// has to be added in all three.
QStringList bulkResultCells(const BulkResult &result, const TranslateFn &t) {
    return {QString::number(result.line), result.entry, result.reference,
            bulkResultStatus(result, t)};
}

QString bulkResultsTsv(const QList<BulkResult> &results, const TranslateFn &t) {
    const auto row = [](QStringList cells) {
        // A tab or line break inside a cell would shift the columns or split the row, so it
        // becomes a space: "No stock\nTry later" turns into "No stock Try later". The cells are
        // taken by value, so the result itself is not altered.
        for (QString &text : cells)
            for (QChar &c : text)
                if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                    c = QLatin1Char(' ');
        return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    QString text = row(bulkResultHeadings(t));
    for (const BulkResult &result : results)
        text += row(bulkResultCells(result, t));
    return text;
}

CsvWriter bulkResultsCsv(const QList<BulkResult> &results, const TranslateFn &t) {
    // The kinds are given by position: the line number is a number, while entry, reference and
    // status are text.
    CsvWriter writer({CsvColumn::Number, CsvColumn::Text, CsvColumn::Text, CsvColumn::Text});
    writer.addHeader(bulkResultHeadings(t));
    for (const BulkResult &result : results)
        writer.addRow(bulkResultCells(result, t));
    return writer;
}

QString bulkProgressText(int done, int total, std::optional<qint64> remainingMs,
                         const TranslateFn &t) {
    QString text = QString::number(done) + QStringLiteral(" / ") + QString::number(total);
    if (remainingMs) {
        // Rounds up to whole seconds and shows at least 1: 14000 ms gives 14, 14001 ms gives 15,
        // and 0 ms gives 1 instead of "about 0 s left".
        const qint64 seconds = std::max<qint64>(1, (*remainingMs + 999) / 1000);
        text += QStringLiteral(" \u00b7 ") +
                t(QStringLiteral("bulk.eta"), QStringLiteral("about %1 s left")).arg(seconds);
    }
    return text;
}

QString bulkStopText(BulkStop reason, const QString &serverMessage, const TranslateFn &t) {
    switch (reason) {
    case BulkStop::None:
        return QString();
    case BulkStop::Cancelled:
        return t(QStringLiteral("bulk.stopped_cancel"),
                 QStringLiteral("Cancelled: the remaining lines were not sent"));
    case BulkStop::Balance:
        // Without a message from the server, the general text below would end after "Stopped: ",
        // so a fixed sentence is used.
        if (serverMessage.isEmpty())
            return t(QStringLiteral("bulk.stopped_balance"),
                     QStringLiteral("Stopped: not enough balance"));
        return t(QStringLiteral("bulk.stopped_reason"), QStringLiteral("Stopped: %1"))
            .arg(serverMessage);
    case BulkStop::SignedOut:
        return t(QStringLiteral("bulk.stopped_session"),
                 QStringLiteral("Stopped: the session has ended"));
    case BulkStop::UpdateRequired:
        return t(QStringLiteral("bulk.stopped_update"),
                 QStringLiteral("Stopped: this version of the app must be updated"));
    }
    return QString();
}

} // namespace orvo
