/*
 * Composes the text and click target of one notification from a list of ended orders. forEnded()
 * picks the form by list size: a single order gets its own page and, if completed, a result line
 * taken from HTML, while other sizes get a capped list of headlines. Both forms share headline(),
 * so an order reads the same in either.
 */
#include "context/watch_notice.h"

#include "data/models/order_status.h"
#include "utils/html_text.h"
#include "widgets/status_badge.h"

#include <QRegularExpression>

namespace orvo {
namespace {

// The ellipsis counts toward the limit: with length 120, a text of 121 characters keeps at most
// 119 plus the ellipsis.
QString elided(const QString &text, int length) {
    if (text.size() <= length) return text;
    return text.left(length - 1).trimmed() + QChar(0x2026);
}

QString headline(const OrderItem &order, const TranslateFn &t) {
    return StatusBadge::labelFor(order.status, t) + QStringLiteral(" · ") + order.reference_id;
}

WatchNotice single(const OrderItem &order, const TranslateFn &t) {
    QString body = order.service_name;
    if (isCompletedOrderStatus(order.status) && order.code) {
        const QString line = firstResultLine(*order.code);
        if (!line.isEmpty()) body += u'\n' + line;
    }
    return {headline(order, t), elided(body, WatchNotice::kMaxBodyLength),
            QStringLiteral("/order/") + QString::number(order.id)};
}

WatchNotice several(const QList<OrderItem> &ended, const TranslateFn &t) {
    QStringList lines;
    for (const OrderItem &order :
         ended.first(qMin<qsizetype>(ended.size(), WatchNotice::kMaxListed)))
        lines.append(headline(order, t));
    // Seven ended orders give five headlines and a rest of 2; five or fewer add no extra line.
    const qsizetype rest = ended.size() - WatchNotice::kMaxListed;
    if (rest > 0)
        lines.append(
            t(QStringLiteral("watch.notice_more"), QStringLiteral("and %1 more")).arg(rest));
    return {t(QStringLiteral("watch.notice_several"), QStringLiteral("%1 order results"))
                .arg(ended.size()),
            lines.join(u'\n'), QStringLiteral("/orders")};
}

} // namespace

WatchNotice WatchNotice::forEnded(const QList<OrderItem> &ended, const TranslateFn &t) {
    if (ended.size() == 1) return single(ended.first(), t);
    return several(ended, t);
}

// Splitting comes before flattening because the line ends are in the markup. Pieces without text
// are skipped, and if none has text the result is empty, which single() leaves out.
QString firstResultLine(const QString &html) {
    static const QRegularExpression lineEnd(QStringLiteral("<br\\s*/?>|</p>|</div>|</li>|\\n"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString &line : html.split(lineEnd)) {
        const QString text = flattenHtml(line);
        if (!text.isEmpty()) return text;
    }
    return {};
}

} // namespace orvo
