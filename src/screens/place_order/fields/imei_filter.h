#pragma once

#include "screens/place_order/order_form_logic.h"

#include <QValidator>

namespace orvo {

// The main input's filters: a change keeps only what the service's rules allow (digits unless
// letters are allowed, at most the maximum length), the way pasted text is cut rather than
// refused as a whole.
class ImeiFilter : public QValidator {
public:
    explicit ImeiFilter(ImeiRules rules, QObject *parent = nullptr)
        : QValidator(parent)
        , _rules(std::move(rules)) {}

    State validate(QString &input, int &pos) const override {
        input = filterImeiInput(_rules, input, &pos);
        return Acceptable;
    }

private:
    ImeiRules _rules;
};

} // namespace orvo
