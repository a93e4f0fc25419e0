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

// Every client-own text. Server strings override them like any other key.
std::span<const ClientEntry> clientStrings();

} // namespace orvo::l10n
