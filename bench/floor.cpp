// The floor the client's start-up is measured against: a bare Qt Widgets program that shows a
// 1100 × 750 window with one label and quits once its first frame has been painted. It prints
// the same lines as the client's first-frame hook, so one runner can time both. It links nothing
// but Qt Widgets on purpose: any library added here would raise the floor.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since the kernel started this process (the kernel keeps it in clock ticks).
double msSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces; the fields after it are counted from its closing ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int kStartTime = 22 - 3;
    if (fields.size() <= kStartTime) return -1;
    const double started = fields.at(kStartTime).toDouble() / double(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - started) * 1000.0;
}

QByteArray peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return "0";
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0);
    return "0";
}

class Window : public QWidget {
public:
    Window() {
        setWindowTitle(QStringLiteral("Floor"));
        auto *column = new QVBoxLayout(this);
        column->addWidget(new QLabel(QStringLiteral("Hello")), 0, Qt::AlignCenter);
        resize(1100, 750);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        QWidget::paintEvent(event);
        if (_painted) return;
        _painted = true;
        // The frame reaches the screen once this paint pass returns and its backing store has
        // been flushed: the queued call runs after that.
        QTimer::singleShot(0, this, [] {
            const double ms = msSinceProcessStart();
            printf("first_frame_ms: %.1f\ncontent_frame_ms: %.1f\nvm_hwm_kb: %s\n", ms, ms,
                   peakResidentKb().constData());
            fflush(stdout);
            QCoreApplication::quit();
        });
    }

private:
    bool _painted = false;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Window window;
    window.show();
    return QApplication::exec();
}
