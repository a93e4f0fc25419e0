#include "screens/erase_account/erase_warning_card.h"
#include "widgets/widget_paint.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/screen_support.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/icon_tile_painter.h"
#include "widgets/terminal/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr qreal kFillAlpha = 0.05;
constexpr qreal kBorderAlpha = 0.40;
constexpr int kPadding = 14;

} // namespace

EraseWarningCard::EraseWarningCard(QWidget *parent)
    : KitWidget(parent)
    , _icon(new QLabel(MaterialIcon::glyph(QStringLiteral("warning_amber"))))
    , _title(new QLabel)
    , _body(new QLabel) {
    _title->setTextFormat(Qt::PlainText);
    _title->setWordWrap(true);
    _body->setWordWrap(true);
    _body->setTextFormat(Qt::RichText);
    for (QLabel *label : {_title, _body})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(_icon);
    heading->addWidget(_title, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(10);
    column->addLayout(heading);
    column->addWidget(_body);
    restyle();
}

void EraseWarningCard::restyle() {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    paintLabel(_icon, MaterialIcon::font(22), TerminalPalette::c(palette.danger));
    paintLabel(_title, textFont(TextRole::CardTitle), TerminalPalette::c(palette.text));
    paintLabel(_body, textFont(TextRole::CopySmall), TerminalPalette::c(palette.textDim));
}

void EraseWarningCard::paintEvent(QPaintEvent *) {
    const QColor danger = TerminalPalette::c(TerminalStyle::of(this).palette().danger);
    QPainter p(this);
    kit::paintFrame(p, rect(), kit::tinted(danger, kFillAlpha), kit::tinted(danger, kBorderAlpha),
                    kit::kCardFrame);
}

void EraseWarningCard::render(const QString &title, const QString &body) {
    _title->setText(title);
    // Rich text only for the line height; the text itself is escaped.
    _body->setText(
        QStringLiteral("<div style=\"line-height:140%\">%1</div>").arg(body.toHtmlEscaped()));
}

} // namespace orvo
