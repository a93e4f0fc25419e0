#pragma once

#include "screens/place_order/order_form_logic.h"

#include <QWidget>

#include <functional>

namespace orvo {

class TerminalCornerTag;
class TerminalFieldRow;
class TerminalLabel;

// The main input of a service: its label with the length counter, the filtered field and the
// help text under it.
class ImeiField : public QWidget {
    Q_OBJECT

public:
    ImeiField(const ImeiRules &rules, std::function<void(const QString &)> onChanged,
              QWidget *parent = nullptr);

    QString text() const;
    TerminalFieldRow *row() const { return _row; }
    const QString &counterText() const;
    // The label and help follow the language; the filters stay those of the service.
    void render(const ImeiRules &rules, const QString &error);

private:
    TerminalLabel *_label;
    TerminalCornerTag *_counter;
    TerminalFieldRow *_row;
    TerminalCornerTag *_info;
};

} // namespace orvo
