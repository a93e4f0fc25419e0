/*
 * Stacks a label, a single-line input and, when a description is given, a help line, and passes
 * the row's changes to the callback handed in.
 */
#include "screens/place_order/fields/custom_text_field.h"

#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace orvo {

CustomTextField::CustomTextField(const QString &label, const QString &description,
                                 std::function<void(const QString &)> onChanged, QWidget *parent)
    : QWidget(parent)
    , _label(new TerminalLabel(label)) {
    TerminalFieldRowOptions options;
    options.onChanged = std::move(onChanged);
    _row = new TerminalFieldRow(options);
    // The label sits above the row, so readers are told the field's name here.
    _row->editor()->setAccessibleName(label);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(_label);
    column->addWidget(_row);
    if (!description.isEmpty()) column->addWidget(new TerminalCornerTag(description));
}

void CustomTextField::setError(const QString &error) {
    // OrderFormFields::render sends an error to every text field on each pass, so an unchanged
    // message, the empty one included, is dropped here.
    if (_row->error() != error) _row->setError(error);
}

} // namespace orvo
