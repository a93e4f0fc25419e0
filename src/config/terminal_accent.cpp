/*
 * Holds the fixed accents and looks them up by id. Callers get references into one constant table,
 * so an accent keeps its address for the whole run, which TerminalStyle relies on to detect a
 * change.
 */
#include "config/terminal_accent.h"

namespace orvo {
namespace {

constexpr std::array<TerminalAccent, 5> kAccents{{
    {"signal-green", 0xFFB8FF3D, 0xFF7AD600, 0xFF0B0D0E},
    {"electric-blue", 0xFF53B8FF, 0xFF0A84FF, 0xFF001221},
    {"ink-orange", 0xFFFF5B24, 0xFFD64306, 0xFFFFFFFF},
    {"violet", 0xFFA78BFA, 0xFF7C5BE8, 0xFF140820},
    {"amber", 0xFFFFB627, 0xFFD68D00, 0xFF1A1200},
}};

} // namespace

const std::array<TerminalAccent, 5> &TerminalAccents::all() {
    return kAccents;
}

const TerminalAccent &TerminalAccents::defaultAccent() {
    return kAccents.front();
}

const TerminalAccent &TerminalAccents::byId(const QString &id) {
    for (const auto &accent : kAccents)
        if (accent.idText() == id) return accent;
    return defaultAccent();
}

} // namespace orvo
