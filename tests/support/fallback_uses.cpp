/*
 * Scans C++ source text with regular expressions for translation keys that carry an inline English
 * literal. fallbackUsesBelow() passes the files it can open to fallbackUsesIn(), which pairs key
 * and literal and notes the line the key stands on. Nothing is parsed, so a pair inside a comment
 * counts too.
 */
#include "fallback_uses.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace orvo::test {
namespace {

// Drops each backslash and keeps the character after it, with n and t turned into newline and tab.
// Numeric escapes are not decoded: \x41 comes out as x41.
QString unescaped(const QString &literal) {
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal.at(i) != u'\\' || i + 1 == literal.size()) {
            text += literal.at(i);
            continue;
        }
        const QChar next = literal.at(++i);
        text += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
    }
    return text;
}

} // namespace

QList<FallbackUse> fallbackUsesIn(const QString &code, const QString &file) {
    static const QString wrapper =
        QStringLiteral(R"re((?:QStringLiteral|QLatin1String(?:View)?|QString::fromLatin1)re"
                       R"re(|QString::fromUtf8)?\(?\s*)re");
    // Group 1 is the key, with exactly one dot; group 2 is the whole run of adjacent literals,
    // which the piece pattern then takes apart.
    static const QRegularExpression use(
        wrapper + QStringLiteral(R"re(u?"([a-z][a-z0-9_]*\.[a-z0-9_]+)"\s*\)?\s*,\s*)re") +
        wrapper + QStringLiteral(R"re(((?:(?:u8?)?"(?:[^"\\]|\\.)*"\s*)+))re"));
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QList<FallbackUse> uses;
    for (auto it = use.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        QString fallback;
        for (auto pieces = piece.globalMatch(match.captured(2)); pieces.hasNext();)
            fallback += unescaped(pieces.next().captured(1));
        const qsizetype line = code.left(match.capturedStart(1)).count(u'\n') + 1;
        uses.append({match.captured(1), fallback, file + u':' + QString::number(line)});
    }
    return uses;
}

QList<FallbackUse> fallbackUsesBelow(const QString &root) {
    QList<FallbackUse> uses;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Cuts the root and the slash after it, so root must come without a trailing slash.
        const QString relative = path.mid(root.size() + 1);
        if (relative.startsWith(QLatin1String("l10n/"))) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        uses += fallbackUsesIn(QString::fromUtf8(file.readAll()), relative);
    }
    return uses;
}

} // namespace orvo::test
