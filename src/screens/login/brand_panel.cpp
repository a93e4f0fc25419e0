/*
 * Shows which server the sign-in goes to: the host appears beside the logo, in large type inside
 * an outlined card, and again in the footer. The constructor builds the widget tree with the host
 * and server label still empty, and render fills in texts and theme colours. Those colours are
 * stored in the child widgets, so render has to run again after a theme change, while paintEvent
 * looks up the palette on each paint.
 */
#include "screens/login/brand_panel.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/login/login_style.h"
#include "widgets/logo_box.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/terminal/terminal_dot.h"
#include "widgets/terminal/terminal_pill.h"
#include "widgets/text_alignment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace orvo {
namespace {

// One line of text cut with an ellipsis when the room runs out.
class ElidedText : public KitWidget {
public:
    explicit ElidedText(QWidget *parent = nullptr)
        : KitWidget(parent)
        , _font(TextRole::BrandMark) {
        // The Ignored width lets the layout make this line narrower than its text, so a long host
        // is cut instead of widening the panel.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(int(std::ceil(_font.metrics().height())));
    }

    void setText(const QString &text) {
        _text = text;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setFont(_font.font());
        painter.setPen(TerminalPalette::c(TerminalStyle::of(this).palette().text));
        // The cut is worked out from the current width on each paint, so _text keeps the full host
        // and a wider panel shows more of it again.
        painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft,
                         _font.metrics().elidedText(_text, Qt::ElideRight, width()));
    }

private:
    KitFont _font;
    QString _text;
};

} // namespace

BrandPanel::BrandPanel(QWidget *parent)
    : KitWidget(parent)
    , _topHost(new ElidedText)
    , _serverLabel(new TerminalLabel(QString()))
    , _cardHost(new QLabel)
    , _online(new TerminalPill(QStringLiteral("ONLINE"), TerminalPillVariant::Plain, 10))
    , _dot(new TerminalDot(QColor(), 6))
    , _footer(new TerminalCornerTag(QString())) {
    _online->setLeadingWidget(_dot);
    // QLabel would otherwise guess the format, and a host with markup characters could be shown as
    // rich text.
    _cardHost->setTextFormat(Qt::PlainText);
    _cardHost->setWordWrap(true);
    _cardHost->setAlignment(layoutAligned(_cardHost->alignment()));

    auto *top = new QHBoxLayout;
    top->setSpacing(kBrandPanel.gap);
    // The floating-point 8.0 matters: 8.0 / 44 is about 0.18, while an integer division would give
    // 0.
    top->addWidget(
        new LogoBox(LogoBoxLook{kBrandPanel.logoSide, 0.15, 0.40, 8.0 / kBrandPanel.logoSide}));
    top->addWidget(_topHost, 1);

    auto *cardBody = new QWidget;
    auto *cardColumn = new QVBoxLayout(cardBody);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(kBrandPanel.gap);
    cardColumn->addWidget(_serverLabel);
    cardColumn->addWidget(_cardHost);
    cardColumn->addWidget(_online, 0, Qt::AlignLeft);
    TerminalCardOptions look;
    look.padding = QMargins(kBrandPanel.cardPadding, kBrandPanel.cardPadding,
                            kBrandPanel.cardPadding, kBrandPanel.cardPadding);
    look.fill = QColor(Qt::transparent);
    look.borderRole = &TerminalPalette::lineStrong;
    auto *card = new TerminalCard(cardBody, look);

    auto *column = new QVBoxLayout(this);
    const int margin = kBrandPanel.margin;
    // The right margin is 41 px against 40 elsewhere, because paintEvent draws the divider in the
    // last pixel column.
    column->setContentsMargins(margin, margin, margin + 1, margin);
    column->setSpacing(0);
    column->addLayout(top);
    // This stretch and the equal one after the card centre it in the height left between the logo
    // row and the footer.
    column->addStretch(1);
    column->addWidget(card);
    column->addStretch(1);
    column->addWidget(_footer, 0, Qt::AlignLeft);
}

void BrandPanel::render(const QString &host, const QString &serverLabel) {
    const TerminalStyle &style = TerminalStyle::of(this);
    // _topHost is declared as QWidget because ElidedText is local to this file. The cast holds
    // only while the constructor puts an ElidedText there.
    static_cast<ElidedText *>(_topHost)->setText(host);
    _serverLabel->setText(serverLabel);
    _cardHost->setFont(textFont(kBrandPanel.cardHost));
    QPalette palette = _cardHost->palette();
    // A headline on the page itself: the card around it is not filled.
    palette.setColor(QPalette::WindowText,
                     AccentInk::on(style, style.palette().bg, InkSize::Large));
    _cardHost->setPalette(palette);
    _cardHost->setText(host);
    _dot->setColor(QColor::fromRgba(style.accent().color));
    _footer->setText(host);
    // An empty host, which the login screen passes when no host can be taken from the address,
    // leaves no empty tag behind.
    _footer->setVisible(!host.isEmpty());
}

void BrandPanel::paintEvent(QPaintEvent *) {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    QPainter painter(this);
    painter.fillRect(rect(), TerminalPalette::c(palette.bg));
    painter.fillRect(QRect(width() - 1, 0, 1, height()), TerminalPalette::c(palette.line));
}

} // namespace orvo
