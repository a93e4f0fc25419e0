/*
 * Orders two dotted version strings by number, not as text: each is split into integers and the
 * first unequal pair decides.
 */
#include "app_version.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace orvo::sim {

namespace {

std::optional<QList<qint64>> parts(const QString &version) {
    QList<qint64> numbers;
    for (const auto &piece : version.trimmed().split(u'.')) {
        bool ok = false;
        const qint64 value = piece.toLongLong(&ok);
        // An empty piece is no number either, so "", "4." and "4..1" are all invalid.
        if (!ok || value < 0) return std::nullopt;
        numbers.append(value);
    }
    return numbers;
}

} // namespace

int compareVersions(const QString &left, const QString &right) {
    const auto a = parts(left);
    const auto b = parts(right);
    // Two invalid versions compare as equal: "abc" against "1.x" gives 0.
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    for (qsizetype i = 0; i < std::max(a->size(), b->size()); ++i) {
        const qint64 x = i < a->size() ? a->at(i) : 0;
        const qint64 y = i < b->size() ? b->at(i) : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace orvo::sim
