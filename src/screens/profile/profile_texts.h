#pragma once

#include <QString>

#include <optional>

namespace orvo {

// The avatar's letter: the user name's first character upper-cased, "?" without a name.
QString avatarInitial(const QString &username);

// What the language row shows: the profile's language when the server sent one, else the client's;
// the language's own name when it is one of the eleven, else the bare code.
QString languageRowText(const std::optional<QString> &profileLanguage, const QString &clientLocale);

// A read-only row's value: the text, or "—" when it is missing or empty.
QString valueOrDash(const std::optional<QString> &value);

} // namespace orvo
