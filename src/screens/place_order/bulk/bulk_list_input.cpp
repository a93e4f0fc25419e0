/*
 * Each change of the editor's text checks the whole text again, then updates the counter and the
 * rows, and tells the owner last, so the owner finds lines() already current. A retranslation
 * takes the same path and therefore reaches the owner too.
 */
#include "screens/place_order/bulk/bulk_list_input.h"

#include "config/terminal_style.h"
#include "screens/place_order/bulk/bulk_line_list.h"
#include "screens/place_order/bulk/bulk_style.h"
#include "screens/place_order/order_form_logic.h"
#include "screens/screen_support.h"
#include "widgets/terminal/terminal_caption.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace orvo {

BulkListInput::BulkListInput(ServiceItem service, std::function<void()> onChanged, QWidget *parent)
    : KitWidget(parent)
    , _service(std::move(service))
    , _label(new TerminalLabel(QString()))
    , _counter(new TerminalCornerTag(QString()))
    , _editor(new QPlainTextEdit)
    , _list(new BulkLineList) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kBulk.gap / 2);
    auto *top = new QHBoxLayout;
    top->addWidget(_label);
    top->addStretch(1);
    top->addWidget(_counter);
    column->addLayout(top);
    // Tab moves on to the next field instead of typing a tab into the list, so the keyboard can
    // leave the editor.
    _editor->setTabChangesFocus(true);
    // Without wrapping, one line on screen is one entry.
    _editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->addWidget(_editor);
    column->addSpacing(kBulk.gap / 2);
    column->addWidget(_list);
    connect(_editor, &QPlainTextEdit::textChanged, this, &BulkListInput::_check);
    // Both are called once the children exist, as they write to them. The second also runs the
    // first check, which fills the counter and hides the list while there is nothing to show.
    restyle();
    retranslate();
    // Set last: the owner hears of edits, not of the list being built.
    _onChanged = std::move(onChanged);
}

void BulkListInput::restyle() {
    _editor->setFont(textFont(kBulk.editor));
    // The font has to be set first, as the height is measured from it. A spacing of 18.4 over 6
    // lines gives 110.4, rounded up to 111, plus the 26 for the frame.
    const qreal line = QFontMetricsF(_editor->font()).lineSpacing();
    // The frame's padding comes from the application's style sheet.
    _editor->setFixedHeight(int(std::ceil(line * kBulk.editorLines)) + 26);
}

void BulkListInput::retranslate() {
    const TranslateFn t = translatorOf(this);
    _label->setText(imeiRulesFor(_service.imei_config, t).label + QStringLiteral(" \u00b7 ") +
                    t(QStringLiteral("bulk.one_per_line"), QStringLiteral("one per line")));
    const QString hint = t(QStringLiteral("bulk.hint"),
                           QStringLiteral("Paste or type up to %1 entries, one per line"))
                             .arg(kBulkMaxLines);
    _editor->setPlaceholderText(hint);
    _editor->setAccessibleName(hint);
    // The counter's wording and the translator handed to the check have changed, so the lines are
    // built anew, not just repainted.
    _check();
}

void BulkListInput::_check() {
    const TranslateFn t = translatorOf(this);
    _lines = checkBulkLines(_editor->toPlainText(), _service, t);
    _counter->setText(t(QStringLiteral("bulk.counted"), QStringLiteral("%1 lines · %2 ok"))
                          .arg(_lines.size())
                          .arg(validLineCount(_lines)));
    _list->setLines(_lines);
    // Still empty while the constructor runs its first check.
    if (_onChanged) _onChanged();
}

} // namespace orvo
