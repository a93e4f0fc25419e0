#include "screens/erase_account/erase_warning_card.h"
#include "widgets/widget_paint.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "screens/screen_support.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr QRgb kRed = 0xFFF44336; // Material red 500
constexpr qreal kFillAlpha = 0.05;
constexpr qreal kBorderAlpha = 0.40;
constexpr int kPadding = 14;

QColor red(qreal alpha) {
    QColor color = QColor::fromRgba(kRed);
    color.setAlphaF(alpha);
    return color;
}

} // namespace

EraseWarningCard::EraseWarningCard(QWidget *parent)
    : QWidget(parent)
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
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(heading);
    column->addWidget(_body);
    TerminalCardOptions options;
    options.padding = QMargins(kPadding, kPadding, kPadding, kPadding);
    options.fill = red(kFillAlpha);
    options.border = red(kBorderAlpha);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TerminalCard(content, options));
}

void EraseWarningCard::render(const QString &title, const QString &body) {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    paintLabel(_icon, MaterialIcon::font(22), QColor::fromRgba(kRed));
    paintLabel(_title, kitFont(TerminalTokens::monoFont(), 14, 700),
               TerminalPalette::c(palette.text));
    _title->setText(title);
    paintLabel(_body, kitFont(TerminalTokens::uiFont(), 12, 400),
               TerminalPalette::c(palette.textDim));
    // Rich text only for the line height; the text itself is escaped.
    _body->setText(
        QStringLiteral("<div style=\"line-height:140%\">%1</div>").arg(body.toHtmlEscaped()));
}

} // namespace orvo
