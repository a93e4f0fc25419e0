#pragma once

#include "config/brightness.h"
#include "data/api/api_errors.h"
#include "data/models/json_value.h"

#include <QString>

#include <optional>

namespace orvo {

struct TerminalAccent;
struct TerminalPalette;

// The reply of the legal-document request. Every member is optional; a member of another type
// than expected counts as missing.
struct LegalDocument {
    QString html;
    bool is_custom = false;
    QString effective_date;
    QString company;
    QString version;

    static LegalDocument fromJson(const JsonObject &object);

    // The server's own text is shown only when it has one; otherwise its web page is offered.
    bool showsBody() const { return is_custom && !html.isEmpty(); }
    bool hasHeader() const {
        return !company.isEmpty() || !effective_date.isEmpty() || !version.isEmpty();
    }
};

// "Privacy Policy" for "privacy"; for "terms" the translated title, or "Legal" without one.
QString legalTitle(const QString &slug, const TranslateFn &t);

// The server's public page for the document: the base address and "/terms" or "/privacy".
QString legalPageAddress(const std::optional<QString> &baseUrl, const QString &slug);

// The per-tag sheet the document body is drawn with.
QString legalStyleSheet(const TerminalPalette &palette, const TerminalAccent &accent,
                        Brightness brightness);

} // namespace orvo
