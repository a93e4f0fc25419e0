#pragma once

#include "widgets/terminal/kit_widget.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QLineEdit;
class QValidator;

namespace orvo {

class ClampedText;
class TerminalCaption;

struct TerminalFieldRowOptions {
    QString label = {};        // shown uppercased before the input; empty for none
    QString trailingIcon = {}; // Material name; empty for none
    QString hint = {};
    QString error = {}; // empty means no error
    bool obscure = false;
    bool mono = false;
    Qt::InputMethodHints keyboard = Qt::ImhNone;
    QValidator *filter = nullptr; // owned by the row once given
    std::function<void(const QString &)> onChanged = {};
    std::function<void(const QString &)> onSubmitted = {};
    bool enabled = true;
    bool autofocus = false;
};

// A labelled single-line input in the kit's frame: accent border while focused, danger border
// with the error text under the frame while in error. The row grows with the error's lines.
class TerminalFieldRow : public KitWidget {
    Q_OBJECT

public:
    explicit TerminalFieldRow(TerminalFieldRowOptions options, QWidget *parent = nullptr);

    QLineEdit *editor() const { return _editor; }
    QString text() const;
    void setText(const QString &text);
    // The text shown in the empty input; it also names the input when the row has no label.
    void setHint(const QString &hint);
    void setError(const QString &error);
    const QString &error() const { return _options.error; }

    bool hasInputFocus() const { return _focused; }
    QColor borderColor() const;
    qreal borderWidth() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void restyle() override;

private:
    QRectF _frameRect() const;
    void _nameEditor();

    TerminalFieldRowOptions _options;
    QWidget *_frame;
    QLineEdit *_editor;
    TerminalCaption *_label = nullptr;
    // Under the frame, as many lines as the error needs; hidden without an error.
    ClampedText *_errorText;
    bool _focused = false;
    bool _autofocusDone = false;
};

} // namespace orvo
