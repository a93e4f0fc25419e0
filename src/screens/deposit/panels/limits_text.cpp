#include "screens/deposit/panels/limits_text.h"

#include "data/repositories/session_manager.h"
#include "utils/formatters.h"

namespace orvo {

QString limitsText(const QString &hintTemplate, double minAmount, double maxAmount) {
    const QString placeholder = QStringLiteral("%s");
    QString text = hintTemplate;
    // Filled one after the other, searching on after the value just put in: a "%s" that a value
    // brought along is text, not a placeholder.
    qsizetype at = text.indexOf(placeholder);
    if (at < 0) return text;
    const QString low = formatMoney(minAmount, SessionManager::instance().getDecimalPlaces());
    text.replace(at, placeholder.size(), low);
    at = text.indexOf(placeholder, at + low.size());
    if (at >= 0)
        text.replace(at, placeholder.size(),
                     formatMoney(maxAmount, SessionManager::instance().getDecimalPlaces()));
    return text;
}

} // namespace orvo
