/*
 * Provides a framed multi-line text field with a character counter and a length limit. Each edit
 * reaches _onEdited(), which cuts the excess, refreshes the counter and has _fitHeight() size the
 * editor. The editor itself is transparent and frameless: paintEvent() draws the frame around its
 * geometry, so a change of focus or of the enabled state has to request a repaint of this widget.
 */
#include "screens/deposit/instructions/note_input.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/deposit/instructions/instruction_parts.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_style.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtMath>

namespace orvo {
namespace {

// Both paddings are used twice, as layout margins and as the distance from the editor to the
// painted frame, and the two uses must agree.
constexpr int kPaddingH = 12;
constexpr int kPaddingV = 10;
constexpr int kMinLines = 2;
constexpr int kMaxLines = 3;
constexpr qreal kFocusBorder = 1.5;

} // namespace

NoteInput::NoteInput(int maxLength, const QString &hint, QWidget *parent)
    : KitWidget(parent)
    , _maxLength(maxLength)
    , _editor(new QPlainTextEdit)
    , _counter(new InkLabel(QString(), TextRole::CodeXSmall, Ink::TextMuted)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPaddingH, kPaddingV, kPaddingH, 0);
    // The first kPaddingV is the space inside the frame below the editor, the other 4 pixels
    // separate the frame from the counter: 10 + 4 = 14.
    column->setSpacing(kPaddingV + 4);
    _editor->setFrameShape(QFrame::NoFrame);
    _editor->setPlaceholderText(hint);
    _editor->setAccessibleName(hint);
    // Tab moves on to the next widget instead of typing a tab into the note.
    _editor->setTabChangesFocus(true);
    _editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _editor->document()->setDocumentMargin(0);
    // Without a background of its own the editor lets the painted surface show through.
    _editor->viewport()->setAutoFillBackground(false);
    _editor->setAutoFillBackground(false);
    // Focus goes to the editor, not to this widget, so its focus events have to be watched from
    // here.
    _editor->installEventFilter(this);
    _counter->setTextInteractionFlags(Qt::NoTextInteraction);
    column->addWidget(_editor);
    // The counter sits under the frame, at its right edge.
    column->addWidget(_counter, 0, Qt::AlignRight);
    connect(_editor, &QPlainTextEdit::textChanged, this, &NoteInput::_onEdited);
    restyle();
    // No edit has happened yet, so the counter is filled by hand, for example with "0/500" for a
    // limit of 500.
    _onEdited();
}

QString NoteInput::text() const {
    return _editor->toPlainText();
}

void NoteInput::setText(const QString &text) {
    // This raises textChanged, so a text set by code is cut to the limit like a typed one.
    _editor->setPlainText(text);
}

QString NoteInput::counterText() const {
    return _counter->text();
}

void NoteInput::_onEdited() {
    const QString text = _editor->toPlainText();
    // Lengths are counted in UTF-16 units, so a character outside the basic plane, such as most
    // emoji, counts as two.
    if (text.size() > _maxLength) {
        // Cut what went past the limit and leave the caret at the end.
        QSignalBlocker quiet(_editor);
        _editor->setPlainText(text.left(_maxLength));
        _editor->moveCursor(QTextCursor::End);
    }
    _counter->setText(QStringLiteral("%1/%2").arg(_editor->toPlainText().size()).arg(_maxLength));
    _fitHeight();
}

// Adds up the wrapped lines of all paragraphs, each counting at least one. A paragraph wrapped
// onto two lines plus an empty one gives 3; an empty note gives 1 and is raised to 2; five lines
// are held at 3 and the rest scrolls.
void NoteInput::_fitHeight() {
    int lines = 0;
    for (QTextBlock block = _editor->document()->begin(); block.isValid(); block = block.next())
        lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = qBound(kMinLines, lines, kMaxLines);
    const int lineHeight = qCeil(QFontMetricsF(_editor->font()).lineSpacing());
    _editor->setFixedHeight(lines * lineHeight + 4);
}

void NoteInput::restyle() {
    _editor->setFont(textFont(TextRole::CodeMedium));
    QPalette colours = _editor->palette();
    colours.setColor(QPalette::Text, inkColor(Ink::Text));
    colours.setColor(QPalette::PlaceholderText, inkColor(Ink::TextMuted));
    colours.setColor(QPalette::Base, Qt::transparent);
    _editor->setPalette(colours);
    // The height is derived from the line spacing, so a new font needs a new fit.
    _fitHeight();
    update();
}

bool NoteInput::eventFilter(QObject *watched, QEvent *event) {
    if (watched == _editor &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        _focused = event->type() == QEvent::FocusIn;
        update();
    }
    // The event is only observed; the editor still receives it.
    return QWidget::eventFilter(watched, event);
}

void NoteInput::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) update();
}

void NoteInput::paintEvent(QPaintEvent *) {
    const TerminalStyle &style = TerminalStyle::of(this);
    const TerminalPalette &pal = style.palette();
    // A disabled note is drawn without the focus look even if the focus flag is still set.
    const bool focused = _focused && isEnabled();
    const qreal border = focused ? kFocusBorder : kit::kBorder;
    QPainter p(this);
    p.setOpacity(isEnabled() ? 1.0 : 0.6);
    // Half the stroke width, 0.75 for the focused 1.5, so the line is centred that far in from the
    // edge; the corner radius shrinks by the same amount.
    const qreal inset = border / 2;
    const QRectF outer =
        QRectF(_editor->geometry()).adjusted(-kPaddingH, -kPaddingV, kPaddingH, kPaddingV);
    kit::paintFrame(p, outer, TerminalPalette::c(pal.surface),
                    focused ? QColor::fromRgba(style.accent().color) : TerminalPalette::c(pal.line),
                    {.radius = kit::kRadius - inset, .border = border, .inset = inset});
}

} // namespace orvo
