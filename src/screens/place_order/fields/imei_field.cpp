/*
 * Joins the filtered main input with a heading, a length counter and help text. The row takes its
 * own label, icon, keyboard hint and filter from the rules once, at construction; render later
 * refreshes the heading, counter, help and error. The counter is computed from the row's current
 * text, so render has to follow each reported change to keep it right.
 */
#include "screens/place_order/fields/imei_field.h"

#include "screens/place_order/fields/imei_filter.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvo {

ImeiField::ImeiField(const ImeiRules &rules, std::function<void(const QString &)> onChanged,
                     QWidget *parent)
    : QWidget(parent)
    , _label(new TerminalLabel(QString()))
    , _counter(new TerminalCornerTag(QString()))
    , _info(new TerminalCornerTag(QString())) {
    TerminalFieldRowOptions options;
    options.label = rules.rowLabel;
    options.trailingIcon = rules.icon;
    options.mono = true;
    // The hint only suggests a keyboard; what may be entered is decided by ImeiFilter.
    options.keyboard = rules.textKeyboard ? Qt::ImhNone : Qt::ImhDigitsOnly;
    options.filter = new ImeiFilter(rules);
    options.onChanged = std::move(onChanged);
    _row = new TerminalFieldRow(options);

    auto *head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(_label, 1);
    head->addWidget(_counter);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(head);
    column->addWidget(_row);
    column->addWidget(_info);
}

QString ImeiField::text() const {
    return _row->text();
}

const QString &ImeiField::counterText() const {
    return _counter->text();
}

// ImeiFilter keeps its own copy of the rules from construction, so other limits passed here would
// not change what can be typed.
void ImeiField::render(const ImeiRules &rules, const QString &error) {
    _label->setText(rules.label);
    const QString counter = imeiCounter(rules, _row->text());
    _counter->setText(counter);
    _counter->setVisible(!counter.isEmpty());
    _info->setText(rules.info);
    _info->setVisible(!rules.info.isEmpty());
    _row->setError(error);
}

} // namespace orvo
