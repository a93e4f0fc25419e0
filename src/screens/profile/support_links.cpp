/*
 * Turns support contacts into link texts and opens those that pass the link check.
 */
#include "screens/profile/support_links.h"

#include "config/build_settings.h"
#include "platform/url_launcher.h"
#include "utils/link_policy.h"

#include <QUrl>

namespace orvo {

QString mailLink(const QString &address) {
    return QStringLiteral("mailto:") + address;
}

QString telegramLink(const QString &value) {
    QString name = value.startsWith(QLatin1Char('@')) ? value.mid(1) : value;
    // Trimming comes after the "@" is cut, so "@ shop " becomes "shop".
    name = name.trimmed();
    if (name.startsWith(QLatin1String("http"))) return name;
    return QString::fromLatin1(kTelegramLinkPrefix) + name;
}

QString whatsappLink(const QString &value) {
    QString digits;
    // Comparing with 0 to 9 drops signs, blanks and digits of other scripts: "+1 (555) 010"
    // becomes "1555010".
    for (const QChar c : value)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
    return QString::fromLatin1(kWhatsAppLinkPrefix) + digits;
}

bool openLink(const QString &address) {
    // StrictMode leaves a malformed address invalid instead of mending it.
    const QUrl url(address, QUrl::StrictMode);
    if (!isOpenableLink(url)) return false;
    // The launcher's own failure is not the user's concern here: the link simply did not open.
    UrlLauncher::instance().open(url);
    return true;
}

} // namespace orvo
