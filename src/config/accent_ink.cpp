#include "config/accent_ink.h"

#include "config/terminal_style.h"

#include <algorithm>
#include <cmath>

namespace orvo {
namespace {

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb) {
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

QRgb withLightness(const QColor &hsl, double lightness) {
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness)).rgb();
}

} // namespace

double AccentInk::contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double AccentInk::required(InkSize size) {
    return size == InkSize::Large ? 3.0 : 4.5;
}

QRgb AccentInk::over(const QColor &fill, QRgb under) {
    const double a = fill.alphaF();
    const auto mixed = [a](int top, int bottom) {
        return int(std::lround(top * a + bottom * (1 - a)));
    };
    return qRgb(mixed(fill.red(), qRed(under)), mixed(fill.green(), qGreen(under)),
                mixed(fill.blue(), qBlue(under)));
}

QColor AccentInk::on(const TerminalAccent &accent, Brightness brightness, QRgb surface,
                     InkSize size) {
    const QColor color = QColor::fromRgba(accent.color);
    const double target = required(size);
    if (brightness == Brightness::Dark || contrast(accent.color, surface) >= target) return color;
    // Lowering HSL lightness darkens every channel together, so the contrast against a light
    // surface only grows: a bisection finds the lightest shade that is still readable.
    const QColor hsl = color.toHsl();
    double readable = 0;
    double unreadable = hsl.lightnessF();
    for (int step = 0; step < 24; ++step) {
        const double middle = (readable + unreadable) / 2;
        if (contrast(withLightness(hsl, middle), surface) >= target)
            readable = middle;
        else
            unreadable = middle;
    }
    // Rounding to whole channel values may land a hair short of the target; one step darker
    // always clears it.
    QRgb ink = withLightness(hsl, readable);
    while (contrast(ink, surface) < target && readable > 0) {
        readable = std::max(0.0, readable - 1.0 / 255);
        ink = withLightness(hsl, readable);
    }
    return QColor::fromRgb(ink);
}

QColor AccentInk::on(const TerminalStyle &style, QRgb surface, InkSize size) {
    return on(style.accent(), style.brightness(), surface, size);
}

} // namespace orvo
