#include "widgets/terminal/alpha_blur.h"

#include <QPainter>

#include <cmath>

namespace orvo::kit {
namespace {

// Fixed-point precision of the running level and of the share it takes per pixel.
constexpr int kLevelBits = 10;
constexpr int kShareBits = 12;

// Each pixel the mean of a 2 x 2 block, averaged in pairs and cut down to whole levels; an odd
// last row or column is left out.
QImage halved(const QImage &alpha) {
    QImage half(alpha.width() / 2, alpha.height() / 2, QImage::Format_Alpha8);
    const auto mean = [](int a, int b) { return (a + b) / 2; };
    for (int y = 0; y < half.height(); ++y) {
        const uchar *upper = alpha.constScanLine(2 * y);
        const uchar *lower = alpha.constScanLine(2 * y + 1);
        uchar *line = half.scanLine(y);
        for (int x = 0; x < half.width(); ++x)
            line[x] = uchar(
                mean(mean(upper[2 * x], upper[2 * x + 1]), mean(lower[2 * x], lower[2 * x + 1])));
    }
    return half;
}

// One run of `count` levels `stride` bytes apart, smoothed forwards and then backwards, so the
// fade is the same on both sides of an edge. The running level keeps its fraction; each pixel
// keeps whole levels, cut down, so a faint tail ends where an 8-bit picture of it would.
void smoothRun(uchar *first, int count, qsizetype stride, int share) {
    int running = 0;
    const auto step = [&](uchar &level) {
        running += share * ((int(level) << kLevelBits) - (running >> kShareBits));
        level = uchar(running >> (kLevelBits + kShareBits));
    };
    for (int i = 0; i < count; ++i)
        step(first[i * stride]);
    for (int i = count - 2; i >= 0; --i)
        step(first[i * stride]);
}

QImage smoothed(QImage alpha, qreal radius) {
    // The share of the difference to the next pixel that the running level takes: what is left
    // of a full pixel after `radius` steps is 2/255.
    const int share =
        int(std::lround((1 << kShareBits) * (1 - std::pow(2.0 / 255.0, 1.0 / radius))));
    const qsizetype stride = alpha.bytesPerLine();
    for (int y = 0; y < alpha.height(); ++y)
        smoothRun(alpha.scanLine(y), alpha.width(), 1, share);
    // Columns run upwards first, as the drop shadow's blur ran them.
    uchar *bottom = alpha.scanLine(alpha.height() - 1);
    for (int x = 0; x < alpha.width(); ++x)
        smoothRun(bottom + x, alpha.height(), -stride, share);
    return alpha;
}

} // namespace

QImage blurredAlpha(const QImage &source, qreal radius) {
    QImage alpha = source.convertToFormat(QImage::Format_Alpha8);
    alpha.setDevicePixelRatio(1);
    if (radius <= 0 || alpha.isNull()) return alpha;
    QImage blurred;
    // A wide blur runs at half the resolution and half the radius and is scaled back smoothly:
    // a quarter of the work for the same spread.
    if (radius >= 4 && alpha.width() >= 2 * radius && alpha.height() >= 2 * radius) {
        const QImage half = smoothed(halved(alpha), radius / 2);
        blurred = QImage(alpha.size(), QImage::Format_Alpha8);
        blurred.fill(0);
        QPainter painter(&blurred);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(2, 2);
        painter.drawImage(QRect(QPoint(0, 0), half.size()), half);
    } else {
        blurred = smoothed(alpha, radius);
    }
    blurred.setDevicePixelRatio(source.devicePixelRatio());
    return blurred;
}

} // namespace orvo::kit
