/*
 * Shows the chosen option in a painted dropdown box and opens a sheet with the options on a click.
 * A pick is not stored here: it goes to the callback, and the box changes only when the owner
 * calls render with the new value. That value is also handed to the option list at the next
 * opening. Errors arrive through render too and appear both in the box's border and as a line of
 * text.
 */
#include "screens/place_order/fields/select_field.h"

#include "config/terminal_style.h"
#include "screens/place_order/fields/select_option_list.h"
#include "screens/place_order/place_order_style.h"
#include "screens/screen_support.h"
#include "widgets/bottom_sheet.h"
#include "widgets/terminal/dropdown_painter.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/widget_paint.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace orvo {
namespace {

// Radius and side padding match the frame of the quantity stepper.
constexpr kit::DropdownStyle kBoxStyle{
    .radius = kit::kRadius, .paddingH = kit::kFieldRow.paddingH, .icon = 20, .gap = 8};

class SelectBox : public KitButton {
public:
    SelectBox()
        : _font(kSelectField.value) {
        setCursor(Qt::PointingHandCursor);
        kit::enableKeyboard(this, kit::kRadius);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Hides QWidget::show() for callers holding a SelectBox, so it takes both arguments there. The
    // value is painted, not set as button text, which is why the accessible name is kept in step
    // here.
    void show(const QString &value, bool inError) {
        _value = value;
        _inError = inError;
        setAccessibleName(value);
        update();
    }
    const QString &value() const { return _value; }

    QSize sizeHint() const override { return {200, kit::kFieldRow.minHeight}; }

protected:
    void paintEvent(QPaintEvent *) override {
        const auto &pal = TerminalStyle::of(this).palette();
        // An empty value counts as no choice and is drawn as a dash in the muted colour.
        const bool chosen = !_value.isEmpty();
        const kit::DropdownLook look{.fill = QColor::fromRgba(pal.surface),
                                     .border = QColor::fromRgba(_inError ? pal.danger : pal.line),
                                     .borderWidth = _inError ? kit::kFocusBorder : kit::kBorder,
                                     .leadingIcon = QString(),
                                     .iconColor = QColor(),
                                     .arrowColor = QColor::fromRgba(pal.textDim),
                                     .textColor =
                                         QColor::fromRgba(chosen ? pal.text : pal.textMuted)};
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        kit::paintDropdownField(p, rect(), chosen ? _value : QStringLiteral("\u2014"), _font, look,
                                kBoxStyle);
    }

private:
    KitFont _font;
    QString _value;
    bool _inError = false;
};

} // namespace

SelectField::SelectField(const QString &label, const QString &description, QStringList options,
                         std::function<void(const QString &)> onChosen, QWidget *parent)
    : KitWidget(parent)
    , _options(std::move(options))
    , _onChosen(std::move(onChosen))
    , _box(new SelectBox)
    , _errorLine(new QLabel) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new TerminalLabel(label));
    column->addWidget(_box);
    if (!description.isEmpty()) column->addWidget(new TerminalCornerTag(description));
    column->addWidget(_errorLine);
    // Hidden until an error arrives, so the layout leaves no gap for it.
    _errorLine->hide();
    connect(_box, &QAbstractButton::clicked, this, &SelectField::_openOptions);
    _errorLine->setTextFormat(Qt::PlainText);
    _errorLine->setWordWrap(true);
    restyle();
}

void SelectField::restyle() {
    paintLabel(_errorLine, KitFont(kit::kFieldRow.error).font(),
               QColor::fromRgba(TerminalStyle::of(this).palette().danger));
}

void SelectField::render(const QString &value, const QString &error) {
    _value = value;
    _error = error;
    // The cast holds because the constructor always makes a SelectBox; the header knows only the
    // button type, as the class is local to this source.
    static_cast<SelectBox *>(_box)->show(value, !error.isEmpty());
    _errorLine->setText(error);
    _errorLine->setVisible(!error.isEmpty());
}

void SelectField::_openOptions() {
    auto *list = new SelectOptionList(_options, _value);
    auto *sheet = new BottomSheet(window(), list);
    // The sheet is given the window, not this field, so a pick may come after the field is gone;
    // the pointer is then null and the pick is dropped. With the sheet as context, the connection
    // ends when the sheet is destroyed.
    QPointer<SelectField> self(this);
    connect(list, &SelectOptionList::picked, sheet, [self, sheet](const QString &option) {
        // The sheet is told to close first, so the field is checked after that call, right before
        // its callback is used.
        sheet->dismiss();
        if (self && self->_onChosen) self->_onChosen(option);
    });
    sheet->open();
}

} // namespace orvo
