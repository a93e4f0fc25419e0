/*
 * Picks the built-in table of a language by its position in the list of supported locales.
 */
#include "l10n/fallback_table.h"

#include "l10n/supported_locales.h"

#include <array>

namespace orvo::l10n {

FallbackTable tableFor(QStringView code) {
    using Getter = FallbackTable (*)();
    // Same order as SupportedLocales::all().
    static constexpr std::array<Getter, 11> tables = {stringsEs, stringsEn, stringsPt, stringsFr,
                                                      stringsDe, stringsRu, stringsZh, stringsAr,
                                                      stringsTr, stringsVi, stringsBn};
    const int index = SupportedLocales::indexOf(code);
    // The getter is called only for the chosen language; "de" has index 4 and calls stringsDe,
    // while -1 becomes 0 and calls stringsEs.
    return tables[std::size_t(index < 0 ? 0 : index)]();
}

} // namespace orvo::l10n
