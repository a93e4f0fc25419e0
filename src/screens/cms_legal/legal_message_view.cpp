/*
 * Lays out an icon, a message and a button in the middle of an otherwise empty page. The icon,
 * button variant and text role are fixed on construction; words, colours and margins come from
 * render(), which has to run before the view is shown and again when style or language changes. A
 * press only emits openRequested(), leaving the action to the owner.
 */
#include "screens/cms_legal/legal_message_view.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/cms_legal/legal_style.h"
#include "screens/screen_support.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/widget_paint.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvo {

LegalMessageView::LegalMessageView(const QString &icon, TerminalButtonVariant variant,
                                   TextRole textRole, QWidget *parent)
    : QWidget(parent)
    , _icon(MaterialIcon::label(icon, kLegalMessage.iconSize))
    , _text(new QLabel)
    , _button(new TerminalButton(QString(), variant, TerminalButtonSize::Md))
    , _textRole(textRole) {
    // The error view shows the server's own words, so markup in them must appear as text.
    _text->setTextFormat(Qt::PlainText);
    _text->setWordWrap(true);
    _text->setAlignment(Qt::AlignCenter);
    _text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _button->setFullWidth(true);
    _button->setLeadingIcon(QStringLiteral("open_in_new"));
    _button->setOnPressed([this] { Q_EMIT openRequested(); });
    auto *column = new QVBoxLayout(this);
    column->setSpacing(kLegalMessage.gap);
    // This stretch and the equal one at the end keep the group vertically centred.
    column->addStretch(1);
    column->addWidget(_icon, 0, Qt::AlignHCenter);
    column->addWidget(_text);
    // Adds to the column's spacing: 16 and 8 make 24 pixels between text and button.
    column->addSpacing(kLegalMessage.buttonGap);
    column->addWidget(_button);
    column->addStretch(1);
}

void LegalMessageView::render(const QString &text, const QString &buttonLabel, int padding) {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    layout()->setContentsMargins(padding, padding, padding, padding);
    paintLabel(_icon, MaterialIcon::font(kLegalMessage.iconSize),
               TerminalPalette::c(palette.textMuted));
    paintLabel(_text, textFont(_textRole), TerminalPalette::c(palette.textDim));
    _text->setText(text);
    _button->setLabel(buttonLabel);
}

QString LegalMessageView::text() const {
    return _text->text();
}

} // namespace orvo
