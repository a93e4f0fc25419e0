/*
 * Builds a line edit inside a painted frame, with an optional label and icon beside it and an
 * error text below. The row itself paints the frame behind its children, so the editor is styled
 * transparent and borderless. Two pieces of state drive the border: _focused, which eventFilter
 * copies from the editor's focus events, and _options.error, which setError stores. Either change
 * only asks for a repaint, and paintEvent then works out colour and width afresh. Edits and the
 * Return key reach the caller through the callbacks in _options.
 */
#include "widgets/terminal/terminal_field_row.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "widgets/clamped_text.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_caption.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QValidator>

namespace orvo {
namespace {

// Exists because TerminalCaption's constructor is protected. It passes no colour, so the label
// uses the muted text colour, and no parent, since the row's layout supplies one.
class FieldLabel : public TerminalCaption {
public:
    explicit FieldLabel(const QString &text)
        : TerminalCaption(text, kit::kFieldRow.labelSize, 400, kit::kFieldRow.labelSpacing,
                          std::nullopt, nullptr) {}
};

// Writes the colour as #AARRGGBB, the alpha-first form Qt style sheets accept: 0x80FF0000 becomes
// "#80ff0000". fromRgba keeps the alpha, which the plain QColor(QRgb) constructor would drop.
QString cssColor(QRgb argb) {
    return QColor::fromRgba(argb).name(QColor::HexArgb);
}

} // namespace

TerminalFieldRow::TerminalFieldRow(TerminalFieldRowOptions options, QWidget *parent)
    : KitWidget(parent)
    , _options(std::move(options))
    , _frame(new QWidget(this))
    , _editor(new QLineEdit(_frame))
    , _errorText(new ClampedText(QString(), KitFont(kit::kFieldRow.error), ClampedText::kNoClamp,
                                 &TerminalPalette::danger)) {
    // The options parameter has been moved from by now, so the body reads _options throughout.
    const auto &st = kit::kFieldRow;
    _errorText->setLineHeight(st.errorLineHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _frame->setMinimumHeight(st.minHeight);
    auto *row = new QHBoxLayout(_frame);
    row->setContentsMargins(st.paddingH, 0, st.paddingH, 0);
    row->setSpacing(st.gap);
    if (!_options.label.isEmpty()) {
        _label = new FieldLabel(_options.label);
        _label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(_label);
    }
    // The only stretch factor in the row, so the editor takes the width that label and icon leave.
    row->addWidget(_editor, 1);
    if (!_options.trailingIcon.isEmpty()) {
        auto *icon = MaterialIcon::label(_options.trailingIcon, st.trailingIcon);
        icon->setObjectName(QStringLiteral("trailingIcon"));
        row->addWidget(icon);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_frame);
    _errorText->setObjectName(QStringLiteral("fieldError"));
    _errorText->setContentsMargins(st.errorIndent, st.errorTop, 0, 0);
    // The error text was created without a parent; adding it to this layout makes it a child of
    // the row.
    column->addWidget(_errorText);

    _editor->setProperty("terminal", true);
    _editor->setFrame(false);
    _editor->setPlaceholderText(_options.hint);
    _nameEditor();
    _editor->setEchoMode(_options.obscure ? QLineEdit::Password : QLineEdit::Normal);
    _editor->setInputMethodHints(_options.keyboard);
    _editor->setEnabled(_options.enabled);
    if (_options.filter) {
        // setValidator takes no ownership, so the parent set here is what ties the filter's
        // lifetime to the editor.
        _options.filter->setParent(_editor);
        _editor->setValidator(_options.filter);
    }
    _editor->installEventFilter(this);
    // textChanged also fires when setText changes the content, so onChanged hears changes made
    // from code as well as typing.
    connect(_editor, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (_options.onChanged) _options.onChanged(text);
    });
    // With a validator set, Qt emits returnPressed only when the input is acceptable, so
    // onSubmitted is not called for unfinished input.
    connect(_editor, &QLineEdit::returnPressed, this, [this] {
        if (_options.onSubmitted) _options.onSubmitted(_editor->text());
    });
    restyle();
    // Passes the row's own field back in: the assignment inside setError changes nothing, and the
    // call serves to fill and show or hide the error text.
    setError(_options.error);
}

QString TerminalFieldRow::text() const {
    return _editor->text();
}

void TerminalFieldRow::setText(const QString &text) {
    _editor->setText(text);
}

void TerminalFieldRow::setHint(const QString &hint) {
    // Stored first, because _nameEditor reads the hint from _options.
    _options.hint = hint;
    _editor->setPlaceholderText(hint);
    _nameEditor();
}

// Screen readers name the input by the row's label, or by its hint when it has none.
void TerminalFieldRow::_nameEditor() {
    _editor->setAccessibleName(_options.label.isEmpty() ? _options.hint : _options.label);
}

void TerminalFieldRow::setError(const QString &error) {
    _options.error = error;
    _errorText->setText(error);
    // A hidden widget takes no room in the layout, so without an error the row shrinks back to its
    // frame.
    _errorText->setVisible(!error.isEmpty());
    update();
}

// An error outranks focus: a focused row in error keeps the danger colour, and borderWidth gives
// it the wider border that either state alone would bring.
QColor TerminalFieldRow::borderColor() const {
    const auto &style = TerminalStyle::of(this);
    if (!_options.error.isEmpty()) return QColor::fromRgba(style.palette().danger);
    if (_focused) return QColor::fromRgba(style.accent().color);
    return QColor::fromRgba(style.palette().line);
}

qreal TerminalFieldRow::borderWidth() const {
    return (_focused || !_options.error.isEmpty()) ? kit::kFocusBorder : kit::kBorder;
}

void TerminalFieldRow::restyle() {
    const auto &style = TerminalStyle::of(this);
    const auto &pal = style.palette();
    const QString &family = _options.mono ? TerminalTokens::monoFont() : TerminalTokens::uiFont();
    QFont font(family);
    font.setPixelSize(kit::kFieldRow.inputSize);
    _editor->setFont(font);
    // Overrides the application's rule for line edits: this one sits inside the row's frame.
    _editor->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; padding: 12px 0;"
                       " color: %1; selection-background-color: %2; selection-color: %3;"
                       " lineedit-password-character: 8226; }")
            .arg(cssColor(pal.text), cssColor(style.accent().color),
                 cssColor(style.accent().onAccent)));
    // The style sheet has no entry for the placeholder, so its muted colour goes in through the
    // palette.
    QPalette palette = _editor->palette();
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(pal.textMuted));
    palette.setColor(QPalette::Text, QColor::fromRgba(pal.text));
    _editor->setPalette(palette);
    // Finds the icon by the object name set in the constructor, so the two strings must match. The
    // result is null when the row has no trailing icon.
    if (auto *icon = _frame->findChild<QLabel *>(QStringLiteral("trailingIcon")))
        icon->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(pal.textMuted)));
}

bool TerminalFieldRow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == _editor &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Only records the change; the event still goes on to the base class, so the editor
        // handles its focus as usual.
        _focused = event->type() == QEvent::FocusIn;
        update();
    }
    return KitWidget::eventFilter(watched, event);
}

void TerminalFieldRow::showEvent(QShowEvent *event) {
    KitWidget::showEvent(event);
    // Focus is taken on the first show only. Hiding and showing the row again leaves focus where
    // the user has put it.
    if (_options.autofocus && !_autofocusDone) {
        _autofocusDone = true;
        _editor->setFocus(Qt::OtherFocusReason);
    }
}

void TerminalFieldRow::changeEvent(QEvent *event) {
    // Disabling the row also disables its child editor, and paintEvent picks the fill from the
    // editor's state.
    if (event->type() == QEvent::EnabledChange) update();
    KitWidget::changeEvent(event);
}

QRectF TerminalFieldRow::_frameRect() const {
    // The frame widget's place within the row, which leaves the error text outside the painted
    // border.
    return QRectF(_frame->geometry());
}

void TerminalFieldRow::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    kit::paintFrame(p, _frameRect(),
                    QColor::fromRgba(_editor->isEnabled() ? pal.surface : pal.surfaceRaised),
                    borderColor(), kit::innerFrame(kit::kRadius, borderWidth()));
}

} // namespace orvo
