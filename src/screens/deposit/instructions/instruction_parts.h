#pragma once

#include "config/text_styles.h"
#include "data/api/api_errors.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_widget.h"

#include <QLabel>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace orvo {

class TerminalButton;

// Palette roles the payment panels write in; resolved when painted so a theme change follows.
enum class Ink { Text, TextDim, TextMuted, Danger, Warn, Accent };
QColor inkColor(Ink ink);

// A plain label in the font of a text role and a palette role, re-coloured on theme changes.
// Text shown on the payment panels can be selected and copied with the pointer.
class InkLabel : public QLabel {
    Q_OBJECT

public:
    InkLabel(const QString &text, TextRole role, Ink ink, QWidget *parent = nullptr);
    // A Material icon glyph of `size` pixels.
    static InkLabel *icon(const QString &name, int size, Ink ink, QWidget *parent = nullptr);

    void setInk(Ink ink);
    void setLineHeight(qreal lineHeight);

private:
    void _restyle();

    KitFont _font;
    Ink _ink;
    int _iconSize = 0; // a Material icon glyph of this size instead of text when set
};

enum class BoxLook { Raised, Surface, Danger, White };

// A rounded, bordered box around one column of content.
class FrameBox : public KitWidget {
    Q_OBJECT

public:
    FrameBox(BoxLook look, QMargins padding, QWidget *parent = nullptr);
    QVBoxLayout *column() const { return _column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BoxLook _look;
    QVBoxLayout *_column;
};

// The building blocks every payment panel shares.
namespace instruction {

// The bracketed card of padding 18 every payment panel sits in.
QWidget *card(QWidget *content);
// The theme's small headline, wrapping.
QLabel *heading(const QString &text);
// The ghost "Cancel deposit" button.
TerminalButton *cancelButton(const TranslateFn &t, std::function<void()> cancel);
// A full-width primary button with the open-in-new-window icon.
TerminalButton *openButton(const QString &label, std::function<void()> open);
// An info icon and a help text in a surface box.
QWidget *helpBox(const QString &text);

} // namespace instruction
} // namespace orvo
