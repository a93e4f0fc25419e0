#pragma once

#include <QImage>

namespace orvo::kit {

// The alpha of an image, blurred: each pixel spreads both ways along rows, then along columns,
// fading exponentially so that a fully covered pixel has faded to 2/255 at `radius` pixels (of
// the image, not logical ones). Colour is dropped; the result is an 8-bit alpha image with the
// source's pixel ratio.
QImage blurredAlpha(const QImage &source, qreal radius);

} // namespace orvo::kit
