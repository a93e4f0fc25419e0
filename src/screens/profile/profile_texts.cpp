#include "screens/profile/profile_texts.h"

#include "l10n/supported_locales.h"

namespace orvo {

QString avatarInitial(const QString &username) {
    if (username.isEmpty()) return QStringLiteral("?");
    // A character outside the basic plane is two code units; keep both halves together.
    const qsizetype length = username.at(0).isHighSurrogate() && username.size() > 1 ? 2 : 1;
    return username.left(length).toUpper();
}

QString languageRowText(const std::optional<QString> &profileLanguage,
                        const QString &clientLocale) {
    const QString code = profileLanguage ? *profileLanguage : clientLocale;
    const QString name = SupportedLocales::nameOf(code);
    return name.isEmpty() ? code : name;
}

QString valueOrDash(const std::optional<QString> &value) {
    return value && !value->isEmpty() ? *value : QStringLiteral("\u2014");
}

} // namespace orvo
