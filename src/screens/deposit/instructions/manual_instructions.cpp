#include "screens/deposit/instructions/manual_instructions.h"

#include "data/api/api_exception.h"
#include "data/api/api_service.h"
#include "platform/file_picker.h"
#include "screens/deposit/instructions/copy_block.h"
#include "screens/deposit/instructions/instruction_parts.h"
#include "screens/deposit/instructions/metadata_text.h"
#include "screens/deposit/instructions/note_input.h"
#include "screens/deposit/instructions/receipt_file.h"
#include "screens/screen_support.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace orvo {
namespace {

const QString kGenericKey = QStringLiteral("deposit.upload_proof_error_generic");
const QString kGenericText = QStringLiteral("Error uploading receipt");

} // namespace

ManualInstructions::ManualInstructions(const DepositInitResponse &deposit, ApiService &api,
                                       DepositActions actions, QWidget *parent)
    : QWidget(parent)
    , _deposit(deposit)
    , _api(api)
    , _actions(std::move(actions)) {
    const TranslateFn &t = _actions.t;
    const auto &meta = _deposit.provider_metadata;
    const QString method =
        metadataText(meta, {"display_method_name", "method_display_name", "display_name"});
    const QString amount = metadataText(meta, {"amount"});
    const QString account = metadataText(meta, {"account_number"});
    const QString holder = metadataText(meta, {"account_holder"});
    const QString instructions = metadataText(meta, {"instructions"});

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!method.isEmpty()) {
        column->addWidget(new StaticBlock(
            t(QStringLiteral("deposit.payment_method_label"), QStringLiteral("Payment method")),
            method));
    }
    column->addSpacing(14);
    column->addWidget(instruction::helpBox(
        t(QStringLiteral("deposit.help_manual_payment"),
          QStringLiteral("Follow the admin\u2019s instructions, pay with the specified method and "
                         "upload a receipt"))));
    if (!amount.isEmpty()) {
        column->addSpacing(14);
        column->addWidget(
            new CopyBlock(t(QStringLiteral("deposit.amount"), QStringLiteral("Amount")), amount,
                          _actions.copyText, true));
    }
    if (!account.isEmpty()) {
        column->addSpacing(12);
        column->addWidget(new CopyBlock(t(QStringLiteral("deposit.account_number_label"),
                                          QStringLiteral("Account / card number")),
                                        account, _actions.copyText, false));
    }
    if (!holder.isEmpty()) {
        column->addSpacing(12);
        column->addWidget(new StaticBlock(
            t(QStringLiteral("deposit.account_holder_label"), QStringLiteral("Account holder")),
            holder));
    }
    if (!instructions.isEmpty()) {
        column->addSpacing(14);
        auto *box = new FrameBox(BoxLook::Raised, QMargins(12, 10, 12, 10));
        auto *words = new InkLabel(instructions, FontSlot::Mono, 12, 400, Ink::Text);
        words->setWordWrap(true);
        words->setLineHeight(1.45);
        box->column()->addWidget(words);
        column->addWidget(box);
    }
    column->addSpacing(18);
    column->addWidget(new TerminalLabel(
        t(QStringLiteral("deposit.note_optional"), QStringLiteral("Note (optional)"))));
    column->addSpacing(6);
    _note =
        new NoteInput(kMaxNoteLength, t(QStringLiteral("deposit.note_placeholder"),
                                        QStringLiteral("E.g.: transferred from my BCP account")));
    column->addWidget(_note);
    column->addSpacing(16);
    _upload = new TerminalButton(QString(), TerminalButtonVariant::Primary, TerminalButtonSize::Lg);
    _upload->setFullWidth(true);
    column->addWidget(_upload);

    auto *errorBox = new FrameBox(BoxLook::Danger, QMargins(12, 10, 12, 10));
    auto *errorRow = new QHBoxLayout;
    errorRow->setSpacing(8);
    errorRow->addWidget(InkLabel::icon(QStringLiteral("error_outline"), 16, Ink::Danger), 0,
                        Qt::AlignTop);
    _errorText = new InkLabel(QString(), FontSlot::Mono, 11, 400, Ink::Danger);
    _errorText->setWordWrap(true);
    errorRow->addWidget(_errorText, 1);
    errorBox->column()->addLayout(errorRow);
    // The error box with the gap above it, shown or hidden as one.
    _errorSlot = new QWidget;
    auto *errorColumn = new QVBoxLayout(_errorSlot);
    errorColumn->setContentsMargins(0, 10, 0, 0);
    errorColumn->addWidget(errorBox);
    column->addWidget(_errorSlot);

    column->addSpacing(10);
    _cancel = instruction::cancelButton(t, _actions.cancelDeposit);
    column->addWidget(_cancel);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(instruction::card(content));
    render();
}

void ManualInstructions::render() {
    const TranslateFn &t = _actions.t;
    if (_uploading) {
        _upload->setLabel(t(QStringLiteral("deposit.upload_proof_uploading"),
                            QStringLiteral("Uploading receipt...")));
        _upload->setLeadingIcon(QStringLiteral("hourglass_empty"));
        _upload->setOnPressed({});
    } else {
        _upload->setLabel(
            t(QStringLiteral("deposit.upload_proof_pick"), QStringLiteral("Choose receipt photo")));
        _upload->setLeadingIcon(QStringLiteral("image"));
        _upload->setOnPressed([this] { _startPickAndUpload(); });
    }
    _upload->setLoading(_uploading);
    _note->setEnabled(!_uploading);
    _cancel->setOnPressed(_uploading ? std::function<void()>() : _actions.cancelDeposit);
    _errorText->setText(_error);
    _errorSlot->setVisible(!_error.isEmpty());
}

void ManualInstructions::_startPickAndUpload() {
    if (_uploading) return;
    runDetached(_pickAndUpload());
}

QCoro::Task<> ManualInstructions::_pickAndUpload() {
    QPointer<ManualInstructions> self(this);
    if (_uploading) co_return;
    const TranslateFn t = _actions.t;
    const std::optional<PickedFile> picked = co_await FilePicker::instance().pickImage(this);
    if (!self || !picked) co_return;

    Receipt receipt = readReceipt(*picked);
    switch (receipt.problem) {
    case ReceiptProblem::None:
        break;
    case ReceiptProblem::Unreadable:
        _error = t(kGenericKey, kGenericText);
        break;
    case ReceiptProblem::TooLarge:
        _error = t(QStringLiteral("deposit.upload_proof_error_size"),
                   QStringLiteral("Image too large (max 10 MB)"));
        break;
    case ReceiptProblem::NotAnImage:
        _error = t(QStringLiteral("deposit.upload_proof_error_format"),
                   QStringLiteral("Only JPEG, PNG, GIF or WebP images allowed"));
        break;
    }
    if (receipt.problem != ReceiptProblem::None) {
        render();
        co_return;
    }

    _uploading = true;
    _error.clear();
    render();
    const QString note = _note->text().trimmed();
    const std::optional<QString> sentNote = note.isEmpty() ? std::nullopt : std::optional(note);
    const QString requestUid = _deposit.request_uid;
    const QString fileName = picked->name;
    const auto onAccepted = _actions.onProofUploaded;
    QString failure;
    try {
        const bool accepted = co_await _api.uploadDepositProof(std::move(receipt.bytes), fileName,
                                                               sentNote, requestUid);
        if (!self) co_return;
        if (accepted) {
            if (onAccepted) co_await onAccepted();
        } else {
            failure = t(kGenericKey, kGenericText);
        }
    } catch (const RequestCancelled &) {
        co_return;
    } catch (const ApiException &error) {
        const QString message = error.message.trimmed();
        failure = !message.isEmpty() && error.statusCode
                      ? message
                      : errorMessageFor(error, t,
                                        QHash<int, QString>{{404, t(kGenericKey, kGenericText)}});
    } catch (const std::exception &) {
        failure = t(kGenericKey, kGenericText);
    }
    if (!self) co_return;
    if (!failure.isEmpty()) _error = failure;
    _uploading = false;
    render();
}

} // namespace orvo
