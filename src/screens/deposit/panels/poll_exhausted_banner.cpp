/*
 * Shows a framed message with a retry button below it, for a payment that could not be followed to
 * its end. Both texts are resolved through t in the constructor and stay fixed afterwards. The
 * button passes a press straight to onRetry; the banner starts nothing and does not hide itself.
 * restyle() covers the message font and colour, while the frame takes its colours from the palette
 * at each paint.
 */
#include "screens/deposit/panels/poll_exhausted_banner.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "screens/deposit/deposit_style.h"
#include "screens/screen_support.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/widget_paint.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {

PollExhaustedBanner::PollExhaustedBanner(TranslateFn t, std::function<void()> onRetry,
                                         QWidget *parent)
    : KitWidget(parent)
    , _message(new QLabel(t(QStringLiteral("deposit.poll_exhausted"),
                            QStringLiteral("The payment is taking longer than expected. Refresh "
                                           "to retry or come back later."))))
    , _retry(new TerminalButton(t(QStringLiteral("common.retry"), QStringLiteral("Retry")),
                                TerminalButtonVariant::Secondary, TerminalButtonSize::Sm)) {
    // Markup in a translation is shown as typed, and message() returns the same wording.
    _message->setTextFormat(Qt::PlainText);
    _message->setWordWrap(true);
    _message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _retry->setLeadingIcon(QStringLiteral("refresh"));
    _retry->setOnPressed(std::move(onRetry));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPollExhausted.padding);
    column->setSpacing(kPollExhausted.gap);
    column->addWidget(_message);
    // Left alignment keeps the button at its own width; without it the column would be free to
    // stretch it across the banner.
    column->addWidget(_retry, 0, Qt::AlignLeft);

    // Must follow the creation of _message, which it styles.
    restyle();
}

void PollExhaustedBanner::restyle() {
    paintLabel(_message, textFont(kPollExhausted.text),
               TerminalPalette::c(TerminalStyle::of(this).palette().textDim));
}

QString PollExhaustedBanner::message() const {
    return _message->text();
}

// Child widgets are painted after their parent, so this frame and fill end up behind the message
// and the button.
void PollExhaustedBanner::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const auto &pal = TerminalStyle::of(this).palette();
    kit::paintFrame(p, QRectF(rect()), TerminalPalette::c(pal.surface),
                    TerminalPalette::c(pal.line), kit::kCardFrame);
}

} // namespace orvo
