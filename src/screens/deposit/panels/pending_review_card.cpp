/*
 * Assembles a card with a warning-toned badge, a title, a body text and a full-width close button,
 * stacked in one column. The texts are translated once during construction, and t is not kept, so
 * a language change needs a new card. restyle() sets label fonts and colours only and can run
 * again without touching the texts. Pressing the button hands control to the onClose callback; the
 * card does not hide itself.
 */
#include "screens/deposit/panels/pending_review_card.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "screens/deposit/deposit_style.h"
#include "screens/deposit/panels/outcome_badge.h"
#include "screens/screen_support.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/widget_paint.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvo {

// The translated body is kept in _bodyText because the label receives it wrapped in HTML, and
// body() must return the plain wording.
PendingReviewCard::PendingReviewCard(TranslateFn t, std::function<void()> onClose, QWidget *parent)
    : KitWidget(parent)
    , _bodyText(t(QStringLiteral("deposit.payment_under_review_body_with_notification"),
                  QStringLiteral("We\u2019ll notify you by email and Telegram when the admin "
                                 "reviews your payment")))
    , _title(new QLabel(t(QStringLiteral("deposit.proof_uploaded_pending"),
                          QStringLiteral("Receipt received. Wait for admin review"))))
    , _body(new QLabel)
    , _close(new TerminalButton(
          t(QStringLiteral("deposit.pending_review_close"), QStringLiteral("Back to wallet")),
          TerminalButtonVariant::Primary, TerminalButtonSize::Lg)) {
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new OutcomeBadge(QStringLiteral("hourglass_empty"), ResultTone::Warn), 0,
                      Qt::AlignHCenter);
    column->addSpacing(kPendingReview.titleGap);
    _title->setTextFormat(Qt::PlainText);
    for (QLabel *label : {_title, _body}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    column->addWidget(_title);
    column->addSpacing(kPendingReview.bodyGap);
    // A plain label has no line height of its own; rich text carries it.
    _body->setTextFormat(Qt::RichText);
    // The line height is a factor written as a percentage: 1.5 would become 150%. The body is
    // escaped so that "<" or "&" in a translation shows as typed. Both values go into one arg()
    // call, so a "%1" inside the translation is not taken for a placeholder, as it could be with
    // chained calls.
    _body->setText(QStringLiteral("<div style=\"line-height:%1%\">%2</div>")
                       .arg(QString::number(qRound(kPendingReview.bodyLineHeight * 100)),
                            _bodyText.toHtmlEscaped()));
    _body->setContentsMargins(kPendingReview.bodyMargins);
    column->addWidget(_body);
    column->addSpacing(kPendingReview.buttonGap);
    _close->setFullWidth(true);
    _close->setOnPressed(std::move(onClose));
    column->addWidget(_close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The column is built on its own widget and wrapped in the card, while this widget's layout
    // has no margins, so the card's padding is the one inset around the contents.
    layout->addWidget(
        new TerminalCard(body, {.padding = kPendingReview.padding, .brackets = true}));
    // Called once both labels exist, since it styles the two of them.
    restyle();
}

void PendingReviewCard::restyle() {
    const auto &pal = TerminalStyle::of(this).palette();
    paintLabel(_title, textFont(kPendingReview.title), TerminalPalette::c(pal.text));
    paintLabel(_body, textFont(kPendingReview.body), TerminalPalette::c(pal.textDim));
}

QString PendingReviewCard::title() const {
    return _title->text();
}

// Reading the label instead would return the div markup and escaped characters.
QString PendingReviewCard::body() const {
    return _bodyText;
}

} // namespace orvo
