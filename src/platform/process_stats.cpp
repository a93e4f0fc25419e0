/*
 * Reads figures about the running process from Linux's /proc files, afresh on each call, and
 * reports failure through the returned number.
 */
#include "platform/process_stats.h"

#include <QFile>
#include <QList>

#include <ctime>
#include <unistd.h>

namespace orvo {

double msSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces; the fields after it are counted from its closing ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Fields are numbered from 1, and the list begins after the pid and the name, at field 3.
    // Start time is field 22, hence index 19.
    constexpr int kStartTime = 22 - 3;
    if (fields.size() <= kStartTime) return -1;
    const double started = fields.at(kStartTime).toDouble() / double(sysconf(_SC_CLK_TCK));
    // Start time counts from boot with suspended time included, so only this clock matches it.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - started) * 1000.0;
}

qint64 residentKb(const QByteArray &field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray prefix = field + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

} // namespace orvo
