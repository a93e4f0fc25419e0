/*
 * Paints a rounded accent square with one letter and lays it out beside a name and an e-mail line.
 * AvatarBlock's constructor only builds the layout; texts, label fonts and label colours arrive
 * through render(), so it has to run again when the data, language or palette changes. The square
 * keeps just its letter and reads the accent each time it paints.
 */
#include "screens/profile/avatar_block.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/profile/profile_style.h"
#include "screens/profile/profile_texts.h"
#include "screens/screen_support.h"
#include "widgets/elided_value_label.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {

AvatarSquare::AvatarSquare(QWidget *parent)
    : KitWidget(parent) {
    setFixedSize(kAvatar.side, kAvatar.side);
}

void AvatarSquare::setInitial(const QString &initial) {
    _initial = initial;
    update();
}

void AvatarSquare::paintEvent(QPaintEvent *) {
    const TerminalAccent &accent = TerminalStyle::of(this).accent();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // NoPen keeps an outline off the square; the text below needs a pen again, so the order of
    // these calls matters.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(accent.color));
    painter.drawRoundedRect(QRectF(rect()), kit::kRadius, kit::kRadius);
    painter.setFont(textFont(kAvatar.initial));
    painter.setPen(QColor::fromRgba(accent.onAccent));
    painter.drawText(rect(), Qt::AlignCenter, _initial);
}

AvatarBlock::AvatarBlock(QWidget *parent)
    : QWidget(parent)
    , _avatar(new AvatarSquare)
    , _name(new QLabel)
    , _email(new ElidedValueLabel) {
    // QLabel's default format guesses, so a name such as "<b>x</b>" would be drawn as bold markup
    // instead of as typed.
    _name->setTextFormat(Qt::PlainText);
    _name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(kAvatar.lineGap);
    // Equal stretches above and below centre the lines against the 56-pixel square, also when the
    // e-mail is hidden and the name stands alone.
    texts->addStretch(1);
    texts->addWidget(_name);
    texts->addWidget(_email);
    texts->addStretch(1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kAvatar.gap);
    row->addWidget(_avatar);
    row->addLayout(texts, 1);
}

void AvatarBlock::render(const QString &username, const QString &email, const QString &copyLabel) {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    _avatar->setInitial(avatarInitial(username));
    paintLabel(_name, textFont(kAvatar.name), TerminalPalette::c(palette.text));
    _name->setText(username);
    paintLabel(_email, textFont(kAvatar.email), TerminalPalette::c(palette.textMuted));
    _email->setValue(email);
    _email->setCopyLabel(copyLabel);
    _email->setVisible(!email.isEmpty());
}

} // namespace orvo
