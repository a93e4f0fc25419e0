#pragma once

#include <QString>

#include <functional>

namespace orvo {

// How code below the screens asks for a text in the current language: the key and the English
// text to show when no table has the key.
using TranslateFn = std::function<QString(const QString &key, const QString &fallback)>;

} // namespace orvo
