/*
 * Builds a card with the company, date and version of a document. The constructor takes the texts
 * and decides which lines are visible, so a card does not follow later changes to the document.
 * restyle() only renews fonts and colours, and it leaves the version label out.
 */
#include "screens/cms_legal/legal_header_card.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/cms_legal/legal_document.h"
#include "screens/cms_legal/legal_style.h"
#include "screens/screen_support.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvo {
namespace {

// The texts come from the server. Plain format shows something like "<b>" as typed, where a
// label's default would guess whether it is rich text.
QLabel *textLabel(const QString &text) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// The version gets its prefix here, "2.1" becoming "v2.1". An empty version would leave a bare
// "v", which is why the label is hidden further down.
LegalHeaderCard::LegalHeaderCard(const LegalDocument &document, QWidget *parent)
    : KitWidget(parent)
    , _companyIcon(MaterialIcon::label(QStringLiteral("business"), kLegalHeader.iconSize))
    , _company(textLabel(document.company))
    , _dateIcon(MaterialIcon::label(QStringLiteral("calendar_today"), kLegalHeader.iconSize))
    , _date(textLabel(document.effective_date))
    , _version(new TerminalLabel(QStringLiteral("v") + document.version)) {
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kLegalHeader.rowGap);
    // Icon and text share one row widget, so hiding the row removes both, and the column leaves no
    // gap for it. The stretch of 1 gives the text the width the icon does not use, which is where
    // long names wrap.
    const auto addRow = [column](QLabel *icon, QLabel *text, bool shown) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(kLegalHeader.iconGap);
        line->addWidget(icon);
        line->addWidget(text, 1);
        row->setVisible(shown);
        column->addWidget(row);
    };
    addRow(_companyIcon, _company, !document.company.isEmpty());
    addRow(_dateIcon, _date, !document.effective_date.isEmpty());
    column->addWidget(_version);
    _version->setVisible(!document.version.isEmpty());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TerminalCard(body, TerminalCardOptions{kLegalHeader.padding}));
    // Comes last, when the labels it paints have been made.
    restyle();
}

// Reads the palette anew on each call, so nothing of an earlier theme is kept. The icons are
// labels as well and are painted like text, but they need the icon font at the size they were made
// with.
void LegalHeaderCard::restyle() {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    const QColor muted = TerminalPalette::c(palette.textMuted);
    paintLabel(_companyIcon, MaterialIcon::font(kLegalHeader.iconSize), muted);
    paintLabel(_dateIcon, MaterialIcon::font(kLegalHeader.iconSize), muted);
    paintLabel(_company, textFont(kLegalHeader.company), TerminalPalette::c(palette.text));
    paintLabel(_date, textFont(kLegalHeader.date), TerminalPalette::c(palette.textDim));
}

} // namespace orvo
