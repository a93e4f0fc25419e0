#pragma once

#include "config/brightness.h"
#include "config/terminal_accent.h"
#include "config/terminal_palette.h"

#include <QObject>
#include <QString>

class QWidget;

namespace orvo {

// The active palette, accent and brightness that every kit widget paints from. There is one
// window, so one provider serves every widget; it announces a change only when one of the three
// differs by identity or the font slots were given another family since the last announcement,
// and widgets repaint (and drop cached pixmaps or paths, re-set their fonts) on that signal.
class TerminalStyle : public QObject {
    Q_OBJECT

public:
    static TerminalStyle &instance();
    // The style a widget paints with; every widget sits below the one provider.
    static TerminalStyle &of(const QWidget *) { return instance(); }

    const TerminalPalette &palette() const { return *_palette; }
    const TerminalAccent &accent() const { return *_accent; }
    Brightness brightness() const { return _brightness; }

    void set(const TerminalPalette &palette, const TerminalAccent &accent, Brightness brightness);

    // Connects receiver->update() to the change signal; the usual need of a painted widget.
    static void repaintOnChange(QWidget *receiver);

Q_SIGNALS:
    void changed();

private:
    TerminalStyle();

    const TerminalPalette *_palette;
    const TerminalAccent *_accent;
    Brightness _brightness = Brightness::Dark;
    QString _fontFamily;
};

} // namespace orvo
