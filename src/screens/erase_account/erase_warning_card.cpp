/*
 * Shows a warning about erasure: an icon beside a title, with a longer body text below. The
 * constructor lays out the labels, restyle() gives them fonts and colours, render() fills in the
 * words, and paintEvent() draws the tinted frame behind them. render() only replaces label texts,
 * so it can run again with new ones.
 */
#include "screens/erase_account/erase_warning_card.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/erase_account/erase_style.h"
#include "screens/screen_support.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/icon_tile_painter.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {

EraseWarningCard::EraseWarningCard(QWidget *parent)
    : KitWidget(parent)
    , _icon(MaterialIcon::label(QStringLiteral("warning_amber"), kEraseWarning.iconSize))
    , _title(new QLabel)
    , _body(new QLabel) {
    // The title is shown as typed, so markup in it stays visible as characters. The body has to be
    // rich text and relies on render() to escape it.
    _title->setTextFormat(Qt::PlainText);
    _title->setWordWrap(true);
    _body->setWordWrap(true);
    _body->setTextFormat(Qt::RichText);
    for (QLabel *label : {_title, _body})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(kEraseWarning.gap);
    heading->addWidget(_icon);
    heading->addWidget(_title, 1);
    auto *column = new QVBoxLayout(this);
    const int pad = kEraseWarning.padding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(kEraseWarning.gap);
    column->addLayout(heading);
    column->addWidget(_body);
    // Called from a constructor, this reaches the version of this class even if a subclass
    // overrides it.
    restyle();
}

void EraseWarningCard::restyle() {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    paintLabel(_icon, MaterialIcon::font(kEraseWarning.iconSize),
               QColor::fromRgba(kEraseColours.warning));
    paintLabel(_title, textFont(kEraseWarning.title), TerminalPalette::c(palette.text));
    paintLabel(_body, textFont(kEraseWarning.body), TerminalPalette::c(palette.textDim));
}

void EraseWarningCard::paintEvent(QPaintEvent *) {
    // Fill and border share one fixed colour and differ only in alpha, while the texts follow the
    // palette.
    const QColor danger = QColor::fromRgba(kEraseColours.warning);
    QPainter p(this);
    kit::paintFrame(p, rect(), kit::tinted(danger, kEraseWarning.fillAlpha),
                    kit::tinted(danger, kEraseWarning.borderAlpha), kit::kCardFrame);
}

// Escaping turns "a < b" into "a &lt; b", so it shows as written. Line breaks in the body collapse
// to blanks, as in any HTML.
void EraseWarningCard::render(const QString &title, const QString &body) {
    _title->setText(title);
    // Rich text only for the line height; the text itself is escaped.
    _body->setText(
        QStringLiteral("<div style=\"line-height:140%\">%1</div>").arg(body.toHtmlEscaped()));
}

} // namespace orvo
