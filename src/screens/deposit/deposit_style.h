#pragma once

#include "config/text_styles.h"

#include <QMargins>

namespace orvo {

// The deposit screen's own metrics, in pixels.
struct DepositStyle {
    int maxBodyWidth;  // the centred column on wide windows
    int loadingHeight; // the box the spinner turns in while the gateways load
    int spinnerSize;
    int spinnerStroke;
    int followGap;         // above the polling bar and the poll-exhausted banner
    QMargins emptyPadding; // the card saying there is no gateway
    TextRole emptyText;
};

inline constexpr DepositStyle kDeposit{
    .maxBodyWidth = 640,
    .loadingHeight = 160,
    .spinnerSize = 32,
    .spinnerStroke = 2,
    .followGap = 14,
    .emptyPadding = {20, 20, 20, 20},
    .emptyText = TextRole::CodeMedium,
};

// The gateway form: the amount, the gateway list, the selected gateway's help and Pay.
struct DepositFormStyle {
    int sectionGap; // below the amount and above Pay
    int labelGap;   // below "Select gateway"
    int cardGap;    // below each gateway card
    int helpGap;    // above the selected gateway's help
};

inline constexpr DepositFormStyle kDepositForm{
    .sectionGap = 22,
    .labelGap = 10,
    .cardGap = 8,
    .helpGap = 14,
};

// A quiet boxed hint: an icon beside a few words.
struct HintBoxStyle {
    QMargins padding;
    int gap; // between the icon and the words, or the words and the button
    int iconSize;
    TextRole text;
};

inline constexpr HintBoxStyle kGatewayHelp{
    .padding = {12, 10, 12, 10},
    .gap = 8,
    .iconSize = 16,
    .text = TextRole::CodeSmall,
};

inline constexpr HintBoxStyle kPollExhausted{
    .padding = {12, 12, 12, 12},
    .gap = 8,
    .iconSize = 0,
    .text = TextRole::CodeMedium,
};

// The card showing how the followed payment ended.
struct ResultCardStyle {
    QMargins padding;
    int titleGap; // below the badge
    int extraGap; // below the title
    QMargins extraMargins;
    int statusGap; // above the server's status words
    int amountGap; // above the credited amount
    int buttonGap;
    TextRole title;
    TextRole extra;
    TextRole amount;
};

inline constexpr ResultCardStyle kResultCard{
    .padding = {28, 28, 28, 28},
    .titleGap = 14,
    .extraGap = 8,
    .extraMargins = {12, 0, 12, 0},
    .statusGap = 6,
    .amountGap = 18,
    .buttonGap = 24,
    .title = TextRole::PanelTitleLarge,
    .extra = TextRole::CodeMedium,
    .amount = TextRole::FigureXLarge,
};

// The card saying a receipt waits for an administrator.
struct PendingReviewStyle {
    QMargins padding;
    int titleGap; // below the badge
    int bodyGap;  // below the title
    QMargins bodyMargins;
    qreal bodyLineHeight;
    int buttonGap;
    TextRole title;
    TextRole body;
};

inline constexpr PendingReviewStyle kPendingReview{
    .padding = {28, 28, 28, 28},
    .titleGap = 14,
    .bodyGap = 10,
    .bodyMargins = {8, 0, 8, 0},
    .bodyLineHeight = 1.4,
    .buttonGap = 24,
    .title = TextRole::PanelTitleMedium,
    .body = TextRole::CodeMedium,
};

} // namespace orvo
