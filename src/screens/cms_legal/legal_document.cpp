/*
 * Turns the server's reply into a LegalDocument and derives what the screen shows with it: the
 * title, the public address and the style sheet. The functions keep no state, so the screen can
 * call them again on each render.
 */
#include "screens/cms_legal/legal_document.h"

#include "config/accent_ink.h"
#include "config/terminal_accent.h"
#include "config/terminal_palette.h"

namespace orvo {
namespace {

// Gives an empty text for a value of another type: a version sent as the number 2 is dropped,
// while "2" is kept.
QString textOf(const JsonObject &object, const char *key) {
    const JsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// The sheet gets "#rrggbb", so the alpha is lost: 0x80112233 becomes "#112233".
QString css(QRgb argb) {
    return QColor::fromRgba(argb).name(QColor::HexRgb);
}

} // namespace

LegalDocument LegalDocument::fromJson(const JsonObject &object) {
    LegalDocument document;
    document.html = textOf(object, "html");
    const JsonValue custom = object.value(QLatin1String("is_custom"));
    // Only a JSON true counts. The text "true" or the number 1 leaves it false, and showsBody()
    // then refuses the html however long it is.
    document.is_custom = custom.isBool() && custom.toBool();
    document.effective_date = textOf(object, "effective_date");
    document.company = textOf(object, "company");
    document.version = textOf(object, "version");
    return document;
}

QString legalTitle(const QString &slug, const TranslateFn &t) {
    if (slug == QLatin1String("privacy"))
        return t(QStringLiteral("mobile.privacy_policy"), QStringLiteral("Privacy Policy"));
    // The empty fallback makes a missing translation recognisable, so that the general title can
    // be tried next.
    const QString terms = t(QStringLiteral("mobile.terms_of_service"), QString());
    return terms.isEmpty() ? t(QStringLiteral("mobile.legal_title"), QStringLiteral("Legal"))
                           : terms;
}

QString legalPageAddress(const std::optional<QString> &baseUrl, const QString &slug) {
    const QString page =
        slug == QLatin1String("terms") ? QStringLiteral("/terms") : QStringLiteral("/privacy");
    // Joined as plain text, with the slash supplied by the page; without a base address only the
    // path remains.
    return baseUrl.value_or(QString()) + page;
}

QString legalStyleSheet(const TerminalPalette &palette, const TerminalAccent &accent,
                        Brightness brightness) {
    // Links may sit on the document's card as well as on the page: the card is the darker.
    const QColor link = AccentInk::on(accent, brightness, palette.surface, InkSize::Text);
    const QString text = css(palette.text);
    // One arg() call fills all four places, and %1 wherever it occurs. The sign in "150%" stays as
    // it is, because no digit follows it.
    return QStringLiteral("body { color: %1; font-size: 14px; line-height: 150%; }"
                          "h1 { color: %1; font-size: 22px; font-weight: 700; }"
                          "h2 { color: %1; font-size: 18px; font-weight: 600; }"
                          "h3 { color: %1; font-size: 16px; font-weight: 600; }"
                          "a { color: %2; text-decoration: underline; }"
                          "code { background-color: %3; padding-left: 4px; padding-right: 4px; }"
                          "strong { color: %1; font-weight: 700; }"
                          "em { color: %4; font-style: italic; }")
        .arg(text, link.name(), css(palette.surface), css(palette.textDim));
}

} // namespace orvo
