#pragma once

#include <QString>

namespace orvo {

// The gate's own texts: English for "en", Spanish for every other language. They never go
// through the translation tables, which may be what the outdated client cannot read.
struct UpdateTexts {
    QString title;
    QString message;
    QString button;
};

UpdateTexts updateTextsFor(const QString &language);

// Where the new desktop client is downloaded from; empty without a server address.
QString updateTargetUrl(const QString &baseUrl);

} // namespace orvo
