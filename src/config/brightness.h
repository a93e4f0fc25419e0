/*
 * Names the brightness drawn and the mode it is chosen from.
 */
#pragma once

namespace orvo {

enum class Brightness { Dark, Light };

enum class ThemeMode { System, Light, Dark };

} // namespace orvo
