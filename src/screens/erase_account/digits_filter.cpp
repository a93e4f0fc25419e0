/*
 * Rewrites the input to its ASCII digits and moves the cursor to match.
 */
#include "screens/erase_account/digits_filter.h"

namespace orvo {

QValidator::State DigitsFilter::validate(QString &input, int &position) const {
    QString digits;
    int kept = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        digits.append(c);
        // "12a4" with the cursor at 3 becomes "124" with the cursor at 2.
        if (i < position) ++kept;
    }
    input = digits;
    position = kept;
    return Acceptable;
}

} // namespace orvo
