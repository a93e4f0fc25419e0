#pragma once

#include <QString>

namespace orvo {

// Links built from the server's support contacts. A link is only text here; openLink decides
// whether it may be opened at all.
QString mailLink(const QString &address);
// One "@" at the very start goes and blanks are trimmed; a value beginning with "http" is taken
// as the link itself, anything else as a user name after the messenger's web-link prefix.
QString telegramLink(const QString &value);
// Only the digits of the number, after the messenger's click-to-chat prefix.
QString whatsappLink(const QString &value);

// Hands the text to the system when it parses as an address the client may open (web or mail);
// otherwise nothing happens. Returns whether it was handed over.
bool openLink(const QString &address);

} // namespace orvo
