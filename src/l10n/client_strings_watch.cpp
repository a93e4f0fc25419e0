#include "l10n/client_strings.h"

namespace orvo::l10n {

// The texts of the order watch; the table fills as its screens gain texts.
std::span<const ClientEntry> orderWatchStrings() {
    return {};
}

} // namespace orvo::l10n
