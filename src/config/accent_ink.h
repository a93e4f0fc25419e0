#pragma once

#include "config/brightness.h"
#include "config/terminal_accent.h"

#include <QColor>
#include <QRgb>

namespace orvo {

class TerminalStyle;

// How much contrast the accent needs where it is read rather than filled: body text must stand
// at 4.5:1 against what it is drawn on, text of 24 px or more and icons at 3:1.
enum class InkSize { Text, Large };

struct AccentInk {
    // The accent as text or an icon on `surface`. The accents are bright colours chosen for the
    // dark palette, where they are used as they are; on the light palette the same accent is
    // darkened, keeping its hue, just far enough to be read on that surface. Fills, borders and
    // focus rings keep the accent itself.
    static QColor on(const TerminalAccent &accent, Brightness brightness, QRgb surface,
                     InkSize size);
    // The same for the active accent and brightness.
    static QColor on(const TerminalStyle &style, QRgb surface, InkSize size = InkSize::Text);

    // The relative-luminance contrast of two opaque colours, from 1 to 21.
    static double contrast(QRgb a, QRgb b);

    // The least contrast `size` needs.
    static double required(InkSize size);

    // The opaque colour of a translucent fill laid over `under`: what an icon on a tinted tile
    // actually stands on.
    static QRgb over(const QColor &fill, QRgb under);
};

} // namespace orvo
