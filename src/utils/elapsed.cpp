#include "utils/elapsed.h"

#include <QDateTime>

namespace orvo {
namespace {

std::optional<QDateTime> readDateTime(const QString &text) {
    QString iso = text.trimmed();
    // A blank between date and time is as common from servers as the "T".
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
    QDateTime value = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!value.isValid()) return std::nullopt;
    // Without an offset both dates are read as the same clock; UTC keeps a daylight-saving
    // change on this machine out of the difference.
    if (value.timeSpec() == Qt::LocalTime) value.setTimeSpec(Qt::UTC);
    return value;
}

} // namespace

std::optional<QString> elapsedBetween(const std::optional<QString> &created,
                                      const std::optional<QString> &completed) {
    if (!created || !completed) return std::nullopt;
    const std::optional<QDateTime> from = readDateTime(*created);
    const std::optional<QDateTime> to = readDateTime(*completed);
    if (!from || !to) return std::nullopt;
    const qint64 ms = from->msecsTo(*to);
    if (ms < 0) return std::nullopt;
    const qint64 seconds = ms / 1000;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds / 60 - 60 * hours;
    if (hours == 0)
        return minutes == 0 ? QString::number(seconds) + QLatin1Char('s')
                            : QString::number(minutes) + QLatin1Char('m');
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
}

} // namespace orvo
