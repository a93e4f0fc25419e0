#pragma once

#include "config/text_styles.h"
#include "widgets/page_column.h"

#include <QMargins>

namespace orvo {

// The deposit screen's own metrics, in pixels.
struct DepositStyle {
    PageColumnStyle column;
    int loadingHeight; // the box the spinner turns in while the gateways load
    int spinnerSize;
    int spinnerStroke;
    int followGap;         // above the polling bar and the poll-exhausted banner
    QMargins emptyPadding; // the card saying there is no gateway
    TextRole emptyText;
};

inline constexpr DepositStyle kDeposit{
    .column = {.maxWide = 640},
    .loadingHeight = 160,
    .spinnerSize = 32,
    .spinnerStroke = 2,
    .followGap = 14,
    .emptyPadding = {20, 20, 20, 20},
    .emptyText = TextRole::CodeMedium,
};

// The manual transfer's own parts: the administrator's instructions, the note and the upload.
struct ManualTransferStyle {
    int noteGap;   // above the note's label
    int uploadGap; // above the upload button
    int errorGap;  // above the upload's error
    TextRole instructions;
    qreal instructionsLineHeight;
    TextRole error;
};

inline constexpr ManualTransferStyle kManualTransfer{
    .noteGap = 18,
    .uploadGap = 16,
    .errorGap = 10,
    .instructions = TextRole::CodeMedium,
    .instructionsLineHeight = 1.45,
    .error = TextRole::CodeSmall,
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

// The payment instructions: their cards, the value blocks and the boxes inside them.
struct InstructionStyle {
    QMargins cardPadding;
    QMargins boxPadding; // a value box, a help box, an error box
    int boxGap;          // between a box's icon and its words
    int iconSize;
    int labelGap;   // below a block's label
    int headingGap; // below the heading
    int valueGap;   // between two values
    int actionGap;  // above the actions, the QR code and the polling bar
    int openGap;    // above the open button of the checkout card
    int buttonGap;  // between the open and the cancel button
    int cancelGap;  // above the cancel button below a polling bar or an error
    TextRole heading;
    TextRole help;
    TextRole value;        // a value shown as it is
    TextRole copyValue;    // a value to copy
    TextRole copyEmphasis; // an amount to copy
};

inline constexpr InstructionStyle kInstructions{
    .cardPadding = {18, 18, 18, 18},
    .boxPadding = {12, 10, 12, 10},
    .boxGap = 8,
    .iconSize = 16,
    .labelGap = 6,
    .headingGap = 16,
    .valueGap = 12,
    .actionGap = 14,
    .openGap = 16,
    .buttonGap = 8,
    .cancelGap = 10,
    .heading = TextRole::HeadlineSmall,
    .help = TextRole::CodeSmall,
    .value = TextRole::CodeLarge,
    .copyValue = TextRole::CodeMediumEmphasis,
    .copyEmphasis = TextRole::FigureLarge,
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
