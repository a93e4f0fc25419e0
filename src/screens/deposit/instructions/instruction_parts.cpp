/*
 * Supplies the labels, boxes and buttons that the payment panels are assembled from. Colours are
 * named by an ink and looked up in the current palette when needed, so labels store the ink and
 * resolve it again on each restyle, and boxes pick their colours on each paint. The builder
 * functions at the end combine these pieces with the shared instruction metrics, leaving callers
 * to supply the words and callbacks.
 */
#include "screens/deposit/instructions/instruction_parts.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "screens/deposit/deposit_style.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/text_alignment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {

// The result is a snapshot of the current theme. Code that outlives a theme change should keep the
// Ink and call this again rather than store the colour.
QColor inkColor(Ink ink) {
    const TerminalStyle &style = TerminalStyle::instance();
    const TerminalPalette &pal = style.palette();
    switch (ink) {
    case Ink::Text:
        return TerminalPalette::c(pal.text);
    case Ink::TextDim:
        return TerminalPalette::c(pal.textDim);
    case Ink::TextMuted:
        return TerminalPalette::c(pal.textMuted);
    case Ink::Danger:
        return TerminalPalette::c(pal.danger);
    case Ink::Warn:
        return TerminalPalette::c(pal.warn);
    case Ink::Accent:
        // The accent is worked out against the surface colour, unlike the other inks, which are
        // taken from the palette unchanged.
        return AccentInk::on(style, pal.surface);
    }
    return TerminalPalette::c(pal.text);
}

InkLabel::InkLabel(const QString &text, TextRole role, Ink ink, QWidget *parent)
    : QLabel(text, parent)
    , _font(role)
    , _ink(ink) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAlignment(layoutAligned(alignment()));
    // Registers the restyle for later changes; the direct call after it gives the label its first
    // font and colours.
    kit::followStyleAndTexts(this, [this] { _restyle(); });
    _restyle();
}

InkLabel *InkLabel::icon(const QString &name, int size, Ink ink, QWidget *parent) {
    // The role's font gives way to the icon font below.
    auto *label = new InkLabel(MaterialIcon::glyph(name), TextRole::CopyMedium, ink, parent);
    label->_iconSize = size;
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    // The constructor styled the label before `_iconSize` was set, so it used the text role's
    // font. This second pass sees a size above zero and switches to the icon font, without which
    // the glyph would not be drawn as an icon.
    label->_restyle();
    return label;
}

void InkLabel::setInk(Ink ink) {
    _ink = ink;
    _restyle();
}

// Wraps the label's present text in HTML, so that text must still be plain and final: a later
// setText would drop the spacing. A factor of 1.45 becomes `line-height:145%`.
void InkLabel::setLineHeight(qreal lineHeight) {
    // Rich text is the only way a QLabel spaces its lines; the text is escaped first.
    setTextFormat(Qt::RichText);
    // Escaping comes before the newline replacement, or the inserted `<br>` tags would be escaped
    // too. The text is the last argument filled in, so a `%1` inside it is not taken for a
    // placeholder.
    setText(QStringLiteral("<div style=\"line-height:%1%\">%2</div>")
                .arg(qRound(lineHeight * 100))
                .arg(text().toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))));
}

void InkLabel::_restyle() {
    setFont(_iconSize > 0 ? MaterialIcon::font(_iconSize) : _font.font());
    QPalette colours = palette();
    // Both roles get the same ink, so the colour does not depend on which one the label draws
    // with.
    colours.setColor(QPalette::WindowText, inkColor(_ink));
    colours.setColor(QPalette::Text, inkColor(_ink));
    setPalette(colours);
}

// Padding is the layout's margin and the spacing is zero, so callers add their content to
// `column()` and any gaps themselves.
FrameBox::FrameBox(BoxLook look, QMargins padding, QWidget *parent)
    : KitWidget(parent)
    , _look(look)
    , _column(new QVBoxLayout(this)) {
    _column->setContentsMargins(padding);
    _column->setSpacing(0);
}

void FrameBox::paintEvent(QPaintEvent *) {
    const TerminalPalette &pal = TerminalStyle::of(this).palette();
    QColor fill = TerminalPalette::c(pal.surfaceRaised);
    QColor border = TerminalPalette::c(pal.line);
    // The defaults above are the Raised look, and the other cases change only what differs. Danger
    // uses one palette colour twice, at 10% opacity for the fill and 50% for the border.
    switch (_look) {
    case BoxLook::Raised:
        break;
    case BoxLook::Surface:
        fill = TerminalPalette::c(pal.surface);
        break;
    // The fill stays white in any theme; only the border follows the palette.
    case BoxLook::White:
        fill = Qt::white;
        break;
    case BoxLook::Danger:
        fill = TerminalPalette::c(pal.danger);
        fill.setAlphaF(0.1f);
        border = TerminalPalette::c(pal.danger);
        border.setAlphaF(0.5f);
        break;
    }
    QPainter p(this);
    kit::paintFrame(p, QRectF(rect()), fill, border, kit::kCardFrame);
}

namespace instruction {

QWidget *card(QWidget *content) {
    return new TerminalCard(content, TerminalCardOptions{kInstructions.cardPadding, true});
}

QLabel *heading(const QString &text) {
    auto *label = new InkLabel(text, kInstructions.heading, Ink::Text);
    label->setWordWrap(true);
    return label;
}

TerminalButton *cancelButton(const TranslateFn &t, std::function<void()> cancel) {
    auto *button = new TerminalButton(
        t(QStringLiteral("deposit.cancel_deposit"), QStringLiteral("Cancel deposit")),
        TerminalButtonVariant::Ghost, TerminalButtonSize::Md);
    // The caption changes with the language, so the object name gives the button an identity that
    // does not.
    button->setObjectName(QStringLiteral("cancelDepositButton"));
    button->setFullWidth(true);
    button->setOnPressed(std::move(cancel));
    return button;
}

TerminalButton *openButton(const QString &label, std::function<void()> open) {
    auto *button =
        new TerminalButton(label, TerminalButtonVariant::Primary, TerminalButtonSize::Md);
    button->setLeadingIcon(QStringLiteral("open_in_new"));
    button->setFullWidth(true);
    button->setOnPressed(std::move(open));
    return button;
}

QWidget *helpBox(const QString &text) {
    auto *box = new FrameBox(BoxLook::Surface, kInstructions.boxPadding);
    auto *row = new QHBoxLayout;
    row->setSpacing(kInstructions.boxGap);
    // Top alignment keeps the icon beside the first line when the words wrap; the words take the
    // remaining width through their stretch.
    row->addWidget(
        InkLabel::icon(QStringLiteral("info_outline"), kInstructions.iconSize, Ink::TextMuted), 0,
        Qt::AlignTop);
    auto *words = new InkLabel(text, kInstructions.help, Ink::TextDim);
    words->setWordWrap(true);
    row->addWidget(words, 1);
    box->column()->addLayout(row);
    return box;
}

} // namespace instruction
} // namespace orvo
