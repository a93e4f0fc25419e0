#pragma once

#include <QString>

namespace orvo {

// Links built from the server's support contacts. A link is only text here; whether it may be
// opened at all is decided where it is opened.
QString mailLink(const QString &address);
// One "@" at the very start goes and blanks are trimmed; a value beginning with "http" is taken
// as the link itself, anything else as a user name after the messenger's web-link prefix.
QString telegramLink(const QString &value);
// Only the digits of the number, after the messenger's click-to-chat prefix.
QString whatsappLink(const QString &value);

} // namespace orvo
