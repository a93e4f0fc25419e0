/*
 * Turns a pasted list into checked entries and words the cost and the confirm button of the run.
 * checkBulkLines() splits the text, checks entries up to the line limit against the service's
 * input rules and then against earlier entries, and stores the first problem as the line's error.
 * An empty error makes a line valid, and the number of valid lines is what the total and the label
 * expect.
 */
#include "screens/place_order/bulk_lines.h"

#include "data/repositories/session_manager.h"
#include "screens/place_order/order_form_logic.h"
#include "utils/formatters.h"

#include <QHash>
#include <QRegularExpression>

namespace orvo {
namespace {

// The single input drops what its filters refuse as the user types; a pasted line keeps it, so
// the list names the filter the line fails instead.
QString filterRefusal(const ImeiRules &rules, const QString &entry, const TranslateFn &t) {
    // Filtering without the length limit first tells the two causes apart: a change that appears
    // only with the full rules must come from the length, so maxLength is set when it is read
    // below.
    ImeiRules anyLength = rules;
    anyLength.maxLength.reset();
    if (filterImeiInput(anyLength, entry) != entry)
        return t(QStringLiteral("bulk.digits_only"), QStringLiteral("Digits only"));
    if (filterImeiInput(rules, entry) != entry)
        return t(QStringLiteral("bulk.max_length"), QStringLiteral("Maximum length: %1"))
            .arg(*rules.maxLength);
    return QString();
}

QString ruleError(const ServiceItem &service, const ImeiRules &rules, const QString &entry,
                  const TranslateFn &t) {
    if (QString refusal = filterRefusal(rules, entry, t); !refusal.isEmpty()) return refusal;
    // The additional fields apply to the whole run and are checked once, before it starts.
    const auto failure = validateOrderForm(service, OrderFormValues{entry, 1, {}}, t);
    // The quantity of 1 and the empty fields passed above are not the user's, so a failure on
    // another field says nothing about this entry.
    if (failure && failure->field == QLatin1String("imei")) return failure->message;
    return QString();
}

} // namespace

QList<BulkLine> checkBulkLines(const QString &text, const ServiceItem &service,
                               const TranslateFn &t) {
    // "\r\n" stands first so that it ends one line, not two; otherwise the b in "a\r\nb" would be
    // numbered 3 instead of 2.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    const ImeiRules rules = imeiRulesFor(service.imei_config, t);
    const QStringList rows = text.split(lineEnd);
    QList<BulkLine> lines;
    QHash<QString, int> firstLine;
    for (int row = 0; row < rows.size(); ++row) {
        const QString entry = rows.at(row).trimmed();
        if (entry.isEmpty()) continue;
        BulkLine line{row + 1, entry, QString()};
        // Invalid entries use up the limit too: the 501st non-empty line is refused even if
        // earlier ones failed their checks.
        if (lines.size() >= kBulkMaxLines)
            line.error = t(QStringLiteral("bulk.too_many"), QStringLiteral("Over %1 lines"))
                             .arg(kBulkMaxLines);
        else
            line.error = ruleError(service, rules, entry, t);
        if (line.valid()) {
            if (const auto earlier = firstLine.constFind(entry); earlier != firstLine.cend())
                line.error =
                    t(QStringLiteral("bulk.duplicate_of"), QStringLiteral("Same as line %1"))
                        .arg(*earlier);
            else
                firstLine.insert(entry, line.number);
        }
        lines.append(line);
    }
    return lines;
}

int validLineCount(const QList<BulkLine> &lines) {
    return int(std::count_if(lines.cbegin(), lines.cend(),
                             [](const BulkLine &line) { return line.valid(); }));
}

QString bulkTotal(const ServiceItem &service, int validLines, qint64 quantity) {
    // A price of 2.50, 4 valid lines and an effective quantity of 3 make 30.00.
    const double total =
        service.price * double(validLines) * double(effectiveQuantity(service, quantity));
    return formatServicePrice(total, SessionManager::instance().getDecimalPlaces(),
                              service.currency_symbol);
}

QString bulkConfirmLabel(const ServiceItem &service, int validLines, qint64 quantity,
                         const TranslateFn &t) {
    const QString count =
        validLines == 1 ? t(QStringLiteral("bulk.place_one"), QStringLiteral("Place 1 order"))
                        : t(QStringLiteral("bulk.place_many"), QStringLiteral("Place %1 orders"))
                              .arg(validLines);
    return count + QStringLiteral(" \u00b7 ") + bulkTotal(service, validLines, quantity);
}

} // namespace orvo
