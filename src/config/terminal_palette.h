#pragma once

#include <QColor>
#include <QRgb>

namespace orvo {

// The fifteen colour roles of one brightness. Two constant instances exist (TerminalTokens), so
// widgets compare palettes by address.
struct TerminalPalette {
    QRgb bg;            // window and page background
    QRgb surface;       // cards, panels, input fill, bars, dialogs
    QRgb surfaceRaised; // selected segment, disabled input, notices
    QRgb surfaceHigh;   // highest fill
    QRgb line;          // standard 1-pixel borders and dividers
    QRgb lineStrong;    // outlined buttons, chips, check boxes
    QRgb text;          // primary text
    QRgb textDim;       // secondary text, icons
    QRgb textMuted;     // labels, hints, unselected navigation
    QRgb textFaint;     // faintest text
    QRgb warn;
    QRgb danger;
    QRgb info; // the visual theme's secondary colour
    QRgb ok;
    QRgb grid; // faint overlay lines

    static QColor c(QRgb argb) { return QColor::fromRgba(argb); }
};

} // namespace orvo
