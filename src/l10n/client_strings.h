#pragma once

#include <QStringView>

#include <array>
#include <span>

namespace orvo::l10n {

// A text of the client's own, which the built-in tables do not carry: one translation per
// interface language, in the order of SupportedLocales::all().
struct ClientEntry {
    const char *key;
    std::array<const char *, 11> texts; // UTF-8
};

// Each area keeps its own table, so work on one area never edits another's rows.
std::span<const ClientEntry> commonStrings();
std::span<const ClientEntry> orderWatchStrings();
std::span<const ClientEntry> bulkOrderStrings();
std::span<const ClientEntry> exportStrings();
std::span<const ClientEntry> snapshotStrings();

// Every client-own text, all areas joined. Server strings override them like any other key.
std::span<const ClientEntry> clientStrings();

} // namespace orvo::l10n
