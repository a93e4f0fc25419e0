/*
 * Reduces HTML fragments to plain text by pattern replacement, without parsing them. Both flatten
 * functions share textOf and differ in what a line-break tag becomes and how white space then
 * shrinks; cleanHtmlForCopy removes the tags itself. Entities are decoded after the tags are gone,
 * so an escaped "&lt;b&gt;" survives as the text "<b>".
 */
#include "utils/html_text.h"

#include <QRegularExpression>

namespace orvo {
namespace {

// One pass per entity over the whole text, in this order: "&amp;lt;" therefore ends as "<".
QString decodeEntities(QString text) {
    return text.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&amp;"), QLatin1String("&"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"));
}

// Line-break tags become `lineBreak`, other tags go, then the entities are decoded.
QString textOf(const QString &html, const QString &lineBreak) {
    static const QRegularExpression breakTag(QStringLiteral("<br\\s*/?>"),
                                             QRegularExpression::CaseInsensitiveOption);
    // A letter must follow "<" or "</", so the text "a < b > c" is left alone; the pattern in
    // cleanHtmlForCopy has no such condition.
    static const QRegularExpression tag(QStringLiteral("</?[a-zA-Z][^>]*>"));
    QString text = html;
    text.replace(breakTag, lineBreak);
    text.remove(tag);
    return decodeEntities(text);
}

} // namespace

QString flattenHtml(const QString &html) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return textOf(html, QStringLiteral(" ")).replace(space, QStringLiteral(" ")).trimmed();
}

QString flattenHtmlKeepingLines(const QString &html) {
    // Matches white space other than "\n", so tabs and blanks shrink while line breaks stay.
    static const QRegularExpression space(QStringLiteral("[^\\S\\n]+"));
    QString text = textOf(html, QStringLiteral("\n"));
    // "\r\n" has to go first; otherwise its "\r" would turn into a second line break.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line = line.replace(space, QStringLiteral(" ")).trimmed();
    return lines.join(u'\n').trimmed();
}

QString cleanHtmlForCopy(const QString &html) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.remove(tag);
    return decodeEntities(text).trimmed();
}

} // namespace orvo
