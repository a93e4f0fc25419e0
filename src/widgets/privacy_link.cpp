/*
 * Paints the button's text as an underlined link and opens the privacy policy address through the
 * URL launcher when clicked. The constructor sets no text, so that is left to the owner.
 */
#include "widgets/privacy_link.h"

#include "config/build_settings.h"
#include "config/terminal_style.h"
#include "platform/url_launcher.h"
#include "widgets/terminal/keyboard_access.h"

#include <QPainter>

#include <QUrl>
#include <cmath>

namespace orvo {

PrivacyLink::PrivacyLink(QWidget *parent)
    : KitButton(parent)
    , _font(TextRole::CodeSmall) {
    setCursor(Qt::PointingHandCursor);
    kit::enableKeyboard(this, 4);
    connect(this, &QAbstractButton::clicked, this,
            [] { UrlLauncher::instance().open(QUrl(QString::fromLatin1(kPrivacyPolicyUrl))); });
}

QSize PrivacyLink::sizeHint() const {
    // Text widths can be fractional, so they are rounded up before the margin is added: 80.2
    // becomes 81, then 89.
    return QSize(int(std::ceil(_font.width(text()))) + 8,
                 int(std::ceil(_font.metrics().height())) + 8);
}

void PrivacyLink::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Underlines a copy, leaving the font used for measuring as it is.
    QFont font = _font.font();
    font.setUnderline(true);
    painter.setFont(font);
    painter.setPen(TerminalPalette::c(TerminalStyle::of(this).palette().textMuted));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace orvo
