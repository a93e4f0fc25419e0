#include "l10n/client_strings.h"

namespace orvo::l10n {

// The texts of the saved-data notices; the table fills as its screens gain texts.
std::span<const ClientEntry> snapshotStrings() {
    return {};
}

} // namespace orvo::l10n
