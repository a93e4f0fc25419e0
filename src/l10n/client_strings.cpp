/*
 * Joins the tables of the five areas into one list, built on the first call and kept until exit,
 * so spans over it stay valid.
 */
#include "l10n/client_strings.h"

#include <vector>

namespace orvo::l10n {

std::span<const ClientEntry> clientStrings() {
    static const std::vector<ClientEntry> all = [] {
        std::vector<ClientEntry> joined;
        // A key present in two areas gives two rows, and the later area wins once they are
        // inserted into a map.
        for (const auto area : {commonStrings(), orderWatchStrings(), bulkOrderStrings(),
                                exportStrings(), snapshotStrings()})
            joined.insert(joined.end(), area.begin(), area.end());
        return joined;
    }();
    return all;
}

} // namespace orvo::l10n
