/*
 * Stacks an icon over a wrapped message, puts both in a dashed card and centres that card. The
 * constructor sets up the structure, while restyle supplies fonts and colours from the current
 * palette.
 */
#include "widgets/empty_state.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_card.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvo {

EmptyState::EmptyState(const QString &icon, const QString &message, QWidget *parent)
    : KitWidget(parent)
    , _icon(MaterialIcon::label(icon, 40))
    , _message(new QLabel(message)) {
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    _icon->setAlignment(Qt::AlignCenter);
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    column->addWidget(_icon);
    column->addWidget(_message);

    auto *card = new TerminalCard(
        body, {.padding = {32, 36, 32, 36}, .dashed = true, .fill = QColor(Qt::transparent)});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(32, 32, 32, 32);
    // Equal stretches above and below centre the card vertically, while AlignHCenter keeps it from
    // being spread over the full width.
    outer->addStretch(1);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    // Fonts and colours are set nowhere else, so the labels need this first call; it comes last
    // because it uses both of them.
    restyle();
}

QString EmptyState::message() const {
    return _message->text();
}

void EmptyState::restyle() {
    const auto &pal = TerminalStyle::of(this).palette();
    _icon->setFont(MaterialIcon::font(40));
    // name() writes the colour as #rrggbb, so any transparency in the palette value is left out.
    _icon->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(pal.textMuted).name()));
    _message->setFont(kitFont(TerminalTokens::monoFont(), 12, 600, 1.2));
    _message->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(pal.textDim).name()));
}

} // namespace orvo
