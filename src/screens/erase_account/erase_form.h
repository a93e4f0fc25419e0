#pragma once

#include <QString>

namespace orvo {

// The fixed confirmation phrase, the same in every language.
inline const QString kErasePhrase = QStringLiteral("DELETE MY ACCOUNT");

// What the erasure form holds, and whether it may be sent.
struct EraseForm {
    QString password;
    QString code;
    QString phrase;
    bool twoFactor = false; // the loaded profile has two-factor enabled

    bool _phraseOk() const;
    bool _passwordOk() const;
    bool _totpOk() const;
    bool _formOk() const;
};

} // namespace orvo
