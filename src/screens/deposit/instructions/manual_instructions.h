#pragma once

#include "data/models/wallet.h"
#include "screens/deposit/instructions/deposit_actions.h"

#include <QCoroTask>
#include <QWidget>

namespace orvo {

class ApiService;
class NoteInput;
class TerminalButton;
class InkLabel;

// A manual transfer: the administrator's payment details and instructions, an optional note and
// the upload of a receipt photo. The panel keeps its note, its upload and its error itself.
class ManualInstructions : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxNoteLength = 500;

    ManualInstructions(const DepositInitResponse &deposit, ApiService &api, DepositActions actions,
                       QWidget *parent = nullptr);

    bool isUploading() const { return _uploading; }
    const QString &error() const { return _error; }
    NoteInput *noteInput() const { return _note; }
    TerminalButton *uploadButton() const { return _upload; }
    TerminalButton *cancelButton() const { return _cancel; }

    void _startPickAndUpload();
    QCoro::Task<> _pickAndUpload();

private:
    void render();

    DepositInitResponse _deposit;
    ApiService &_api;
    DepositActions _actions;
    bool _uploading = false;
    QString _error;
    NoteInput *_note;
    TerminalButton *_upload;
    QWidget *_errorSlot;
    InkLabel *_errorText;
    TerminalButton *_cancel;
};

} // namespace orvo
