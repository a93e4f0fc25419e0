#pragma once

#include <QStringView>

#include <cstddef>
#include <span>

namespace orvo::l10n {

// One built-in text: plain data in read-only memory, so a table costs nothing until it is read.
struct FallbackEntry {
    const char *key;
    const char *text; // UTF-8
};

// The built-in table of one language, keys in the same order in every language.
using FallbackTable = std::span<const FallbackEntry>;

FallbackTable stringsEs();
FallbackTable stringsEn();
FallbackTable stringsPt();
FallbackTable stringsFr();
FallbackTable stringsDe();
FallbackTable stringsRu();
FallbackTable stringsZh();
FallbackTable stringsAr();
FallbackTable stringsTr();
FallbackTable stringsVi();
FallbackTable stringsBn();

// The table of one of the eleven supported codes; the Spanish table for any other code.
FallbackTable tableFor(QStringView code);

} // namespace orvo::l10n
