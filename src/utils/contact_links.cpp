#include "utils/contact_links.h"

namespace orvo {
namespace {

// Public link prefixes of the two messaging services a server may name as support channels: a
// Telegram user name and a WhatsApp phone number (digits only) are appended to them.
const QString kTelegramLinkPrefix = QStringLiteral("https://t.me/");
const QString kWhatsAppLinkPrefix = QStringLiteral("https://wa.me/");

} // namespace

QString mailLink(const QString &address) {
    return QStringLiteral("mailto:") + address;
}

QString telegramLink(const QString &value) {
    QString name = value.startsWith(QLatin1Char('@')) ? value.mid(1) : value;
    name = name.trimmed();
    if (name.startsWith(QLatin1String("http"))) return name;
    return kTelegramLinkPrefix + name;
}

QString whatsappLink(const QString &value) {
    QString digits;
    for (const QChar c : value)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
    return kWhatsAppLinkPrefix + digits;
}

} // namespace orvo
