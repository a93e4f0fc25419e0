/*
 * Lays out the panel for a deposit paid by hand and keeps it in step with the receipt upload. The
 * constructor reads the payment details out of the provider metadata once, stacks the blocks in a
 * card and ends with render(). After that the upload state enters through setUpload(), and
 * render() derives the upload button, the note, the cancel button and the error box from it. A
 * press on the upload button runs _pickAndUpload(), which passes the picked file and the note to
 * the uploadProof action and leaves the panel's own state alone until setUpload() is called.
 */
#include "screens/deposit/instructions/manual_instructions.h"

#include "platform/file_picker.h"
#include "screens/deposit/deposit_style.h"
#include "screens/deposit/instructions/copy_block.h"
#include "screens/deposit/instructions/instruction_parts.h"
#include "screens/deposit/instructions/metadata_text.h"
#include "screens/deposit/instructions/note_input.h"
#include "screens/screen_support.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvo {

ManualInstructions::ManualInstructions(const DepositInitResponse &deposit, DepositActions actions,
                                       QWidget *parent)
    : QWidget(parent)
    , _deposit(deposit)
    , _actions(std::move(actions)) {
    // Taken from the member: the `actions` parameter was already moved from in the initializer
    // list.
    const TranslateFn &t = _actions.t;
    const auto &meta = _deposit.provider_metadata;
    // The name may come under three keys, tried in this order; with none present the text is empty
    // and the block below is left out.
    const QString method =
        metadataText(meta, {"display_method_name", "method_display_name", "display_name"});
    const QString amount = metadataText(meta, {"amount"});
    const QString account = metadataText(meta, {"account_number"});
    const QString holder = metadataText(meta, {"account_holder"});
    const QString instructions = metadataText(meta, {"instructions"});

    // The layout's own spacing is zero. The optional amount, account, holder and instructions
    // blocks each add their gap just before themselves, so a missing one leaves no hole behind.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!method.isEmpty()) {
        column->addWidget(new StaticBlock(
            t(QStringLiteral("deposit.payment_method_label"), QStringLiteral("Payment method")),
            method));
    }
    column->addSpacing(kInstructions.actionGap);
    column->addWidget(instruction::helpBox(
        t(QStringLiteral("deposit.help_manual_payment"),
          QStringLiteral("Follow the admin\u2019s instructions, pay with the specified method and "
                         "upload a receipt"))));
    if (!amount.isEmpty()) {
        column->addSpacing(kInstructions.actionGap);
        column->addWidget(
            new CopyBlock(t(QStringLiteral("deposit.amount"), QStringLiteral("Amount")), amount,
                          _actions.copyText, true));
    }
    if (!account.isEmpty()) {
        column->addSpacing(kInstructions.valueGap);
        column->addWidget(new CopyBlock(t(QStringLiteral("deposit.account_number_label"),
                                          QStringLiteral("Account / card number")),
                                        account, _actions.copyText, false));
    }
    if (!holder.isEmpty()) {
        column->addSpacing(kInstructions.valueGap);
        column->addWidget(new StaticBlock(
            t(QStringLiteral("deposit.account_holder_label"), QStringLiteral("Account holder")),
            holder));
    }
    if (!instructions.isEmpty()) {
        column->addSpacing(kInstructions.actionGap);
        auto *box = new FrameBox(BoxLook::Raised, kInstructions.boxPadding);
        auto *words = new InkLabel(instructions, kManualTransfer.instructions, Ink::Text);
        words->setWordWrap(true);
        words->setLineHeight(kManualTransfer.instructionsLineHeight);
        box->column()->addWidget(words);
        column->addWidget(box);
    }
    column->addSpacing(kManualTransfer.noteGap);
    column->addWidget(new TerminalLabel(
        t(QStringLiteral("deposit.note_optional"), QStringLiteral("Note (optional)"))));
    column->addSpacing(kInstructions.labelGap);
    _note =
        new NoteInput(kMaxNoteLength, t(QStringLiteral("deposit.note_placeholder"),
                                        QStringLiteral("E.g.: transferred from my BCP account")));
    column->addWidget(_note);
    column->addSpacing(kManualTransfer.uploadGap);
    // Created without a label, icon or handler; render() supplies all three before the constructor
    // returns.
    _uploadButton =
        new TerminalButton(QString(), TerminalButtonVariant::Primary, TerminalButtonSize::Lg);
    _uploadButton->setFullWidth(true);
    column->addWidget(_uploadButton);

    auto *errorBox = new FrameBox(BoxLook::Danger, kInstructions.boxPadding);
    auto *errorRow = new QHBoxLayout;
    errorRow->setSpacing(kInstructions.boxGap);
    errorRow->addWidget(
        InkLabel::icon(QStringLiteral("error_outline"), kInstructions.iconSize, Ink::Danger), 0,
        Qt::AlignTop);
    // Starts empty and is filled from the upload state by render(), which also decides whether the
    // box around it is seen.
    _errorText = new InkLabel(QString(), kManualTransfer.error, Ink::Danger);
    _errorText->setWordWrap(true);
    errorRow->addWidget(_errorText, 1);
    errorBox->column()->addLayout(errorRow);
    // The error box with the gap above it, shown or hidden as one.
    _errorSlot = new QWidget;
    auto *errorColumn = new QVBoxLayout(_errorSlot);
    errorColumn->setContentsMargins(0, kManualTransfer.errorGap, 0, 0);
    errorColumn->addWidget(errorBox);
    column->addWidget(_errorSlot);

    column->addSpacing(kInstructions.cancelGap);
    // Kept as a member because render() takes the action away during an upload and gives it back
    // afterwards.
    _cancel = instruction::cancelButton(t, _actions.cancelDeposit);
    column->addWidget(_cancel);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(instruction::card(content));
    // Has to stay last: render() writes to the upload button, the note, the cancel button, the
    // error text and the error slot, and those pointers hold nothing valid until the lines above
    // have set them.
    render();
}

// Replaces the whole state, so the error of an earlier attempt disappears unless the new state
// carries it too. The typed note is not touched.
void ManualInstructions::setUpload(const ProofUpload &upload) {
    _upload = upload;
    render();
}

// Sets both outcomes of every property it handles, so it can run any number of times and in any
// order of states without leaving something over from the previous one.
void ManualInstructions::render() {
    const TranslateFn &t = _actions.t;
    if (_upload.uploading) {
        _uploadButton->setLabel(t(QStringLiteral("deposit.upload_proof_uploading"),
                                  QStringLiteral("Uploading receipt...")));
        _uploadButton->setLeadingIcon(QStringLiteral("hourglass_empty"));
        // With no handler, a press during an upload has no second picker to open.
        _uploadButton->setOnPressed({});
    } else {
        _uploadButton->setLabel(
            t(QStringLiteral("deposit.upload_proof_pick"), QStringLiteral("Choose receipt photo")));
        _uploadButton->setLeadingIcon(QStringLiteral("image"));
        // A press handler is a plain callback that cannot await, so the coroutine is started
        // detached from it.
        _uploadButton->setOnPressed([this] { runDetached(_pickAndUpload()); });
    }
    _uploadButton->setLoading(_upload.uploading);
    _note->setEnabled(!_upload.uploading);
    // An empty function while the receipt is on its way, so the deposit cannot be cancelled from
    // here in the middle of an upload.
    _cancel->setOnPressed(_upload.uploading ? std::function<void()>() : _actions.cancelDeposit);
    _errorText->setText(_upload.error);
    _errorSlot->setVisible(!_upload.error.isEmpty());
}

QCoro::Task<> ManualInstructions::_pickAndUpload() {
    // Tested again here because the coroutine relies on the state at the moment it runs, not on
    // the one the handler was installed under.
    if (_upload.uploading) co_return;
    const std::optional<PickedFile> picked =
        co_await guarded(this, FilePicker::instance().pickImage(this));
    // No picked file means nothing happens. The note is read after the wait, so it is sent as it
    // stands once the picker has closed, not as it was at the press.
    if (picked && _actions.uploadProof) _actions.uploadProof(*picked, _note->text());
}

} // namespace orvo
