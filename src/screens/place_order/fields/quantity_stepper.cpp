/*
 * Lets a quantity be typed or changed in steps of one without deciding it: presses and finished
 * typing are only signalled. The owner answers with two separate calls: render sets the number
 * that steps count from and which buttons work, and showQuantity sets the visible digits. Typing
 * alone changes neither, so a step counts from the last rendered quantity until the owner takes
 * over the text.
 */
#include "screens/place_order/fields/quantity_stepper.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/terminal_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace orvo {
namespace {

// HexArgb writes #AARRGGBB and so keeps the alpha that the default name would drop: 0x80FF0000
// becomes #80ff0000.
QString css(QRgb argb) {
    return QColor::fromRgba(argb).name(QColor::HexArgb);
}

// The middle field's frame: accent at width 2 while it has the focus, the line colour otherwise.
class StepperFrame : public KitWidget {
public:
    explicit StepperFrame(QLineEdit *editor)
        : _editor(editor) {}

protected:
    void paintEvent(QPaintEvent *) override {
        const auto &style = TerminalStyle::of(this);
        const bool focused = _editor->hasFocus();
        const qreal width = focused ? kit::kFocusBorder : kit::kBorder;
        QPainter p(this);
        kit::paintFrame(p, rect(), QColor::fromRgba(style.palette().surface),
                        QColor::fromRgba(focused ? style.accent().color : style.palette().line),
                        {.radius = kit::kRadius, .border = width, .inset = width / 2});
    }

private:
    QLineEdit *_editor;
};

} // namespace

QuantityStepper::QuantityStepper(QWidget *parent)
    : KitWidget(parent)
    , _minus(new TerminalButton(QStringLiteral("\u2212"), TerminalButtonVariant::Secondary,
                                TerminalButtonSize::Md))
    , _editor(new QLineEdit)
    , _plus(new TerminalButton(QStringLiteral("+"), TerminalButtonVariant::Secondary,
                               TerminalButtonSize::Md)) {
    // Made in the body because the frame needs the editor: _frame is declared before _editor, so
    // an initialiser would read that pointer before it is set.
    _frame = new StepperFrame(_editor);
    _frame->setMinimumHeight(kit::kFieldRow.minHeight);
    auto *inner = new QHBoxLayout(_frame);
    inner->setContentsMargins(kit::kFieldRow.paddingH, 0, kit::kFieldRow.paddingH, 0);
    inner->addWidget(_editor);
    _editor->setFrame(false);
    _editor->setAlignment(Qt::AlignCenter);
    _editor->setInputMethodHints(Qt::ImhDigitsOnly);
    // The pattern also matches empty text and sets no length limit, so whoever reads text() has to
    // handle an empty string and numbers beyond qint64.
    _editor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), _editor));
    _editor->setText(QStringLiteral("1"));
    _editor->installEventFilter(this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(_minus);
    row->addWidget(_frame, 1);
    row->addWidget(_plus);

    _minus->setOnPressed([this] { Q_EMIT stepRequested(_quantity - 1); });
    _plus->setOnPressed([this] { Q_EMIT stepRequested(_quantity + 1); });
    connect(_editor, &QLineEdit::returnPressed, this, &QuantityStepper::commitRequested);
    restyle();
}

QString QuantityStepper::text() const {
    return _editor->text();
}

void QuantityStepper::showQuantity(qint64 quantity) {
    _editor->setText(QString::number(quantity));
    _editor->setCursorPosition(int(_editor->text().size()));
}

// With limits 1 and 5, a quantity of 1 disables minus and a quantity of 5 disables plus. The
// editor is left alone, so rendering while someone types neither replaces the digits nor moves the
// caret.
void QuantityStepper::render(qint64 quantity, qint64 low, qint64 high) {
    _quantity = quantity;
    _minus->setEnabled(low < quantity);
    _plus->setEnabled(quantity < high);
}

bool QuantityStepper::eventFilter(QObject *watched, QEvent *event) {
    if (watched == _editor) {
        // The focus belongs to the editor, so the frame around it has to be told to repaint its
        // border.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) _frame->update();
        // Pressing Enter and then leaving the field signals twice, so the handler must accept the
        // same text again.
        if (event->type() == QEvent::FocusOut) Q_EMIT commitRequested();
    }
    return KitWidget::eventFilter(watched, event);
}

void QuantityStepper::restyle() {
    const auto &style = TerminalStyle::instance();
    _editor->setFont(textFont(TextRole::FigureXLarge));
    _editor->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; padding: 8px 0;"
                       " color: %1; selection-background-color: %2; selection-color: %3; }")
            .arg(css(style.palette().text), css(style.accent().color),
                 css(style.accent().onAccent)));
}

} // namespace orvo
