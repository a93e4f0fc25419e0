/*
 * Builds, for one language at a time, a map from key to text out of the built-in table and the
 * client's own rows, and keeps it for later calls.
 */
#include "l10n/fallback_strings.h"

#include "l10n/client_strings.h"
#include "l10n/fallback_table.h"
#include "l10n/supported_locales.h"

#include <array>
#include <optional>

namespace orvo {
namespace {

StringMap buildMap(l10n::FallbackTable table, int language) {
    const auto own = l10n::clientStrings();
    StringMap map;
    map.reserve(qsizetype(table.size() + own.size()));
    for (const auto &entry : table)
        map.insert(QString::fromUtf8(entry.key), QString::fromUtf8(entry.text));
    // Inserted after the table, so for a key found in both the client's own text replaces the
    // built-in one.
    for (const auto &entry : own)
        map.insert(QString::fromUtf8(entry.key),
                   QString::fromUtf8(entry.texts[std::size_t(language)]));
    return map;
}

} // namespace

const StringMap &FallbackStrings::forLocale(const QString &code) {
    static std::array<std::optional<StringMap>, 11> built;
    int index = SupportedLocales::indexOf(code);
    if (index < 0) index = 0;
    auto &slot = built[std::size_t(index)];
    // An unknown code has index 0 here and gets the Spanish table from tableFor too, so both
    // halves of the map agree. A filled slot is never reset, which keeps returned references
    // valid.
    if (!slot) slot = buildMap(l10n::tableFor(code), index);
    return *slot;
}

} // namespace orvo
