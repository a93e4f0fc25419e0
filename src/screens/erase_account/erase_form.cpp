#include "screens/erase_account/erase_form.h"

namespace orvo {

bool EraseForm::_phraseOk() const {
    return phrase.trimmed() == kErasePhrase;
}

bool EraseForm::_passwordOk() const {
    // As typed: a password of blanks is still a password.
    return !password.isEmpty();
}

bool EraseForm::_totpOk() const {
    return !twoFactor || code.trimmed().size() >= 6;
}

bool EraseForm::_formOk() const {
    return _phraseOk() && _passwordOk() && _totpOk();
}

} // namespace orvo
