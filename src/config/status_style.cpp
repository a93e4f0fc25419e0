/*
 * Maps a status code to its colour and icon through one table, so both functions agree on which
 * spellings are known. An unknown or empty status gets the colour of "pending" with a help icon.
 */
#include "config/status_style.h"

#include <array>

namespace orvo {
namespace {

struct StatusLook {
    std::array<const char *, 3> codes;
    QRgb color;
    const char *icon;
};

// Spellings must be lower case, since the input is lowered before comparing; unused places are
// null and skipped.
const std::array<StatusLook, 6> kLooks{{
    {{"pending", nullptr, nullptr}, 0xFFFFB627, "schedule"},
    {{"processing", "in_progress", nullptr}, 0xFF3B82F6, "sync"},
    {{"completed", "complete", "success"}, 0xFF22C55E, "check_circle"},
    {{"rejected", "failed", "error"}, 0xFFEF4444, "cancel"},
    {{"cancelled", "canceled", nullptr}, 0xFF6C7680, "block"},
    {{"refunded", nullptr, nullptr}, 0xFF8B5CF6, "replay"},
}};

constexpr QRgb kUnknownColor = 0xFFFFB627;
constexpr const char *kUnknownIcon = "help_outline";

const StatusLook *lookFor(const QString &status) {
    // "FAILED" becomes "failed" and so finds the row that starts with "rejected".
    const QString code = status.toLower();
    for (const auto &look : kLooks)
        for (const char *known : look.codes)
            if (known && code == QLatin1String(known)) return &look;
    return nullptr;
}

} // namespace

QColor statusColor(const QString &status) {
    const StatusLook *look = lookFor(status);
    return QColor::fromRgba(look ? look->color : kUnknownColor);
}

QString statusIcon(const QString &status) {
    const StatusLook *look = lookFor(status);
    return QString::fromLatin1(look ? look->icon : kUnknownIcon);
}

} // namespace orvo
