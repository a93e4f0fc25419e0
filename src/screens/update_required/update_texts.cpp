/*
 * Supplies the update notice's built-in wording and derives the download address, both from the
 * arguments alone.
 */
#include "screens/update_required/update_texts.h"

namespace orvo {

// The match is exact: "en" gives English, while "EN" or "en_US" gives Spanish.
UpdateTexts updateTextsFor(const QString &language) {
    if (language == QStringLiteral("en"))
        return {QStringLiteral("Update required"),
                QStringLiteral("This version is no longer compatible with the server. Download "
                               "the latest Windows client from your CMS to continue."),
                QStringLiteral("Download new version")};
    return {QStringLiteral("Actualización necesaria"),
            QStringLiteral("Esta versión ya no es compatible con el servidor. Descarga el cliente "
                           "de Windows más reciente desde tu CMS para continuar."),
            QStringLiteral("Descargar versión nueva")};
}

QString updateTargetUrl(const QString &baseUrl) {
    if (baseUrl.isEmpty()) return {};
    // Plain joining, so the base address is expected without a trailing slash.
    return baseUrl + QStringLiteral("/download/windows");
}

} // namespace orvo
