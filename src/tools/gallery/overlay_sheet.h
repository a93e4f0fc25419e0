#pragma once

#include <QImage>

namespace orvo {

// A narrow window with a bottom sheet risen, a notice showing and a dialog over it, in the
// active style, as one picture.
QImage renderOverlaySheet();

} // namespace orvo
