#pragma once

#include "data/models/wallet.h"
#include "screens/deposit/deposit_flow.h"
#include "screens/deposit/instructions/deposit_actions.h"

#include <QCoroTask>
#include <QWidget>

namespace orvo {

class NoteInput;
class TerminalButton;
class InkLabel;

// A manual transfer: the administrator's payment details and instructions, an optional note and
// the upload of a receipt photo. The panel keeps its note; the receipt on its way and its error
// are the flow's, handed in through setUpload().
class ManualInstructions : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxNoteLength = 500;

    ManualInstructions(const DepositInitResponse &deposit, DepositActions actions,
                       QWidget *parent = nullptr);

    void setUpload(const ProofUpload &upload);
    bool isUploading() const { return _upload.uploading; }
    const QString &error() const { return _upload.error; }
    NoteInput *noteInput() const { return _note; }
    TerminalButton *uploadButton() const { return _uploadButton; }
    TerminalButton *cancelButton() const { return _cancel; }

private:
    void render();
    QCoro::Task<> _pickAndUpload();

    DepositInitResponse _deposit;
    DepositActions _actions;
    ProofUpload _upload;
    NoteInput *_note;
    TerminalButton *_uploadButton;
    QWidget *_errorSlot;
    InkLabel *_errorText;
    TerminalButton *_cancel;
};

} // namespace orvo
