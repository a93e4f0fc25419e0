/*
 * Turns the text of a fault plan into rates, and maps fault kinds to short names and back. Both
 * directions read one table, so the parser accepts exactly the names that its messages print.
 * Parsing stops at the first bad item, and the rates come back in the order of the text.
 */
#include "fault_plan.h"

#include <array>

namespace orvo::sim {

namespace {

// Indexed by the numeric value of FaultKind, so each name must stand where its enumerator does:
// "shape" is at index 7, as Shape is.
const std::array<const char *, kFaultKindCount> kNames = {
    "500", "502", "503", "slow", "cut", "truncate", "ctype", "shape", "401", "426", "429",
};

} // namespace

QString faultName(FaultKind kind) {
    return QString::fromLatin1(kNames.at(static_cast<std::size_t>(kind)));
}

std::optional<FaultKind> faultKindNamed(const QString &name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == QLatin1String(kNames.at(i))) return static_cast<FaultKind>(i);
    return std::nullopt;
}

std::optional<QList<FaultRate>> parseFaultPlan(const QString &text, QString &error) {
    QList<FaultRate> rates;
    double total = 0;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = item.trimmed().split(u'=');
        // An item without exactly one equals sign gets no kind, so past the next check parts.at(1)
        // exists.
        const auto kind = parts.size() == 2 ? faultKindNamed(parts.at(0).trimmed()) : std::nullopt;
        if (!kind) {
            error = QStringLiteral("--faults: \"%1\" is not NAME=PROBABILITY with a known NAME")
                        .arg(item.trimmed());
            return std::nullopt;
        }
        bool ok = false;
        const double probability = parts.at(1).trimmed().toDouble(&ok);
        if (!ok || probability < 0 || probability > 1) {
            error = QStringLiteral("--faults: the probability of %1 must be from 0 to 1")
                        .arg(faultName(*kind));
            return std::nullopt;
        }
        for (const FaultRate &rate : rates) {
            if (rate.kind == *kind) {
                error = QStringLiteral("--faults: %1 is given twice").arg(faultName(*kind));
                return std::nullopt;
            }
        }
        total += probability;
        rates.append({*kind, probability});
    }
    // Sums of decimal fractions can land a hair above 1 in binary, hence the slack.
    if (total > 1 + 1e-9) {
        error = QStringLiteral("--faults: the probabilities add up to more than 1");
        return std::nullopt;
    }
    return rates;
}

} // namespace orvo::sim
