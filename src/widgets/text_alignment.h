#pragma once

#include <Qt>

namespace orvo {

// A label's alignment made absolute. QLabel mirrors a left or right alignment for a text that
// begins with a right-to-left letter, as if the layout were mirrored; the layout stays left to
// right in every language, so an Arabic title would leave the place the English one takes. Held
// absolute, it stands where the English text does and still reads right to left.
constexpr Qt::Alignment layoutAligned(Qt::Alignment alignment) {
    return alignment | Qt::AlignAbsolute;
}

} // namespace orvo
