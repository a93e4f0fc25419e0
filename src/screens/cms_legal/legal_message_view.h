#pragma once

#include "config/text_styles.h"
#include "widgets/terminal/terminal_button.h"

#include <QWidget>

class QLabel;

namespace orvo {

// A centred icon, a line of text and an "Open in browser" button: the legal screen's error view
// (warning, secondary button) and its external view (article, primary button).
class LegalMessageView : public QWidget {
    Q_OBJECT

public:
    LegalMessageView(const QString &icon, TerminalButtonVariant variant, TextRole textRole,
                     QWidget *parent = nullptr);

    void render(const QString &text, const QString &buttonLabel, int padding);
    QString text() const;
    TerminalButton *button() const { return _button; }

Q_SIGNALS:
    void openRequested();

private:
    QLabel *_icon;
    QLabel *_text;
    TerminalButton *_button;
    TextRole _textRole;
};

} // namespace orvo
