#pragma once

#include <QString>

#include <optional>

namespace orvo {

// Earlier installations kept the token in the preferences as a fixed prefix plus Base64 of its
// UTF-8 form. The token, or none when the text is not in that form (wrong prefix, broken Base64,
// invalid UTF-8).
std::optional<QString> decodeLegacyToken(const QString &stored);

} // namespace orvo
