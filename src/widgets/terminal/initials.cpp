/*
 * Builds a short upper-case label from a name, with punctuation acting as a word break:
 * "north-west" gives "NW" and "north" gives "NO".
 */
#include "widgets/terminal/initials.h"

#include <QStringList>

namespace orvo {
namespace {

bool keeps(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
           c.isSpace();
}

} // namespace

QString initialsFor(const QString &name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("??");
    QString cleaned = trimmed;
    for (QChar &c : cleaned)
        if (!keeps(c)) c = QLatin1Char(' ');
    const QStringList words = cleaned.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A name without ASCII letters or digits, such as a Cyrillic one, falls back to its own first
    // two characters.
    if (words.isEmpty()) return trimmed.left(2).toUpper();
    if (words.size() == 1) return words.front().left(2).toUpper();
    return (words.at(0).left(1) + words.at(1).left(1)).toUpper();
}

} // namespace orvo
