#include "l10n/client_strings.h"

namespace orvo::l10n {

// The texts of bulk orders; the table fills as its screens gain texts.
std::span<const ClientEntry> bulkOrderStrings() {
    return {};
}

} // namespace orvo::l10n
