#pragma once

#include <QHash>
#include <QString>

namespace orvo {

using StringMap = QHash<QString, QString>;

// The built-in texts of the eleven languages with the client's own texts beside them, each
// language turned into a map once, on first use.
class FallbackStrings {
public:
    // The table of `code`, or the Spanish one for a code outside the eleven.
    static const StringMap &forLocale(const QString &code);
};

} // namespace orvo
