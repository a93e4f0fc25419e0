/*
 * Fills the place of content that failed to load with an icon, a message and a button that runs
 * the given callback. The message and the button's label stay empty until render supplies them, so
 * it has to be called once after construction and again when the language changes.
 */
#include "screens/place_order/error_retry.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/place_order/place_order_style.h"
#include "screens/screen_support.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/widget_paint.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvo {

ErrorRetry::ErrorRetry(std::function<void()> onRetry, QWidget *parent)
    : KitWidget(parent)
    , _icon(MaterialIcon::label(QStringLiteral("wifi_off"), kFormError.retryIcon))
    , _message(new QLabel)
    , _retry(
          new TerminalButton(QString(), TerminalButtonVariant::Secondary, TerminalButtonSize::Md)) {
    _icon->setAlignment(Qt::AlignCenter);
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    _message->setTextFormat(Qt::PlainText);
    _retry->setLeadingIcon(QStringLiteral("refresh"));
    _retry->setOnPressed(std::move(onRetry));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kFormError.retryPadding);
    column->setSpacing(kFormError.retryGap);
    // Equal stretches above and below share the spare height, which keeps the group centred;
    // without the lower one it would sink to the bottom.
    column->addStretch(1);
    column->addWidget(_icon);
    column->addWidget(_message);
    column->addWidget(_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    restyle();
}

void ErrorRetry::render(const QString &message, const QString &retryLabel) {
    _message->setText(message);
    _retry->setLabel(retryLabel);
}

void ErrorRetry::restyle() {
    const auto &pal = TerminalStyle::of(this).palette();
    paintLabel(_icon, MaterialIcon::font(kFormError.retryIcon), TerminalPalette::c(pal.danger));
    paintLabel(_message, textFont(kFormError.retry), TerminalPalette::c(pal.text));
}

} // namespace orvo
