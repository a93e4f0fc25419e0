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

} // namespace

QString flattenHtml(const QString &html) {
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("</?[a-zA-Z][^>]*>"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString text = html;
    text.replace(lineBreak, QStringLiteral(" "));
    text.remove(tag);
    return decodeEntities(text).replace(space, QStringLiteral(" ")).trimmed();
}

QString cleanHtmlForCopy(const QString &html) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.remove(tag);
    return decodeEntities(text).trimmed();
}

} // namespace orvo
