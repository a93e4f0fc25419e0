#pragma once

#include <QValidator>

namespace orvo {

// Keeps only the digits of whatever is typed or pasted, instead of refusing the whole input.
class DigitsFilter : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override;
};

} // namespace orvo
