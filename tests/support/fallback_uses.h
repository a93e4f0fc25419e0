#pragma once

#include <QList>
#include <QString>

namespace orvo::test {

// A text the code asks for with an inline English fallback.
struct FallbackUse {
    QString key;
    QString fallback;
    QString where; // "file:line"
};

// Every quoted key `area.name` followed, as the next argument or member, by a string literal:
// plain, u"" or u8"" literals, wrapped in QStringLiteral or QLatin1String or not, split over lines
// or into adjacent pieces (joined as the compiler joins them). A key whose fallback is not a
// literal (an empty QString, a variable) is not a use.
QList<FallbackUse> fallbackUsesIn(const QString &code, const QString &file);

// The uses in every .cpp and .h below `root`, leaving out the translation tables in l10n/.
QList<FallbackUse> fallbackUsesBelow(const QString &root);

} // namespace orvo::test
