#pragma once

#include "widgets/terminal/kit_widget.h"

class QPlainTextEdit;

namespace orvo {

class InkLabel;

// A framed two-to-three-line note with a character counter; text past the limit is cut off as it
// is typed or pasted.
class NoteInput : public KitWidget {
    Q_OBJECT

public:
    NoteInput(int maxLength, const QString &hint, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QPlainTextEdit *editor() const { return _editor; }
    QString counterText() const;

protected:
    void restyle() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _onEdited();
    void _fitHeight();

    int _maxLength;
    QPlainTextEdit *_editor;
    InkLabel *_counter;
    bool _focused = false;
};

} // namespace orvo
