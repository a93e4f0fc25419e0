#include "l10n/client_strings.h"

namespace orvo::l10n {

// The texts of the CSV exports; the table fills as its screens gain texts.
std::span<const ClientEntry> exportStrings() {
    return {};
}

} // namespace orvo::l10n
