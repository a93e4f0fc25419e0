/*
 * Turns a status code into a translation key with an English text, then passes the code and the
 * resolved label to the base class. Case is ignored, and several codes can share one label.
 */
#include "widgets/status_badge.h"

namespace orvo {

StatusLabel StatusLabel::forCode(const QString &code) {
    const QString lower = code.toLower();
    const auto is = [&lower](std::initializer_list<const char *> codes) {
        for (const char *known : codes)
            if (lower == QLatin1String(known)) return true;
        return false;
    };
    if (is({"pending"})) return {"common.order_status_pending", "Pending"};
    if (is({"processing", "in_progress", "awaiting_confirmation"}))
        return {"common.order_status_processing", "Processing"};
    if (is({"completed", "complete", "success"}))
        return {"common.order_status_completed", "Completed"};
    if (is({"rejected", "failed", "error"})) return {"common.order_status_rejected", "Rejected"};
    if (is({"cancelled", "canceled"})) return {"common.order_status_cancelled", "Cancelled"};
    if (is({"refunded"})) return {"common.order_status_refunded", "Refunded"};
    if (code.isEmpty()) return {};
    // An unknown code gets no key and is shown with only its first letter raised: "on_hold"
    // becomes "On_hold".
    return {QString(), code.left(1).toUpper() + code.mid(1)};
}

QString StatusBadge::labelFor(const QString &code, const Translate &translate) {
    const StatusLabel label = StatusLabel::forCode(code);
    // Calling an empty std::function throws, so without a translator the English text is used.
    if (label.key.isEmpty() || !translate) return label.fallback;
    return translate(label.key, label.fallback);
}

StatusBadge::StatusBadge(const QString &code, const Translate &translate, QWidget *parent)
    : TerminalStatus(code, labelFor(code, translate), parent) {}

} // namespace orvo
