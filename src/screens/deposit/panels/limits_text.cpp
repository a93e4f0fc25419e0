#include "screens/deposit/panels/limits_text.h"

#include "utils/formatters.h"

namespace orvo {

QString limitsText(const QString &hintTemplate, double minAmount, double maxAmount) {
    const QString placeholder = QStringLiteral("%s");
    QString text = hintTemplate;
    // Each placeholder is filled once and in order; the first value may itself never be read
    // as the second placeholder, so the search continues after what was put in.
    qsizetype at = text.indexOf(placeholder);
    if (at < 0) return text;
    const QString low = formatMoney(minAmount);
    text.replace(at, placeholder.size(), low);
    at = text.indexOf(placeholder, at + low.size());
    if (at >= 0) text.replace(at, placeholder.size(), formatMoney(maxAmount));
    return text;
}

} // namespace orvo
