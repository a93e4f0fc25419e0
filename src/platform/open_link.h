#pragma once

#include "utils/contact_links.h"

#include <QString>

namespace orvo {

// Hands the text to the system when it parses as an address the client may open (web or mail);
// otherwise nothing happens. Returns whether it was handed over.
bool openLink(const QString &address);

} // namespace orvo
