#pragma once

#include "config/brightness.h"
#include "config/terminal_accent.h"

#include <QObject>
#include <QString>

namespace orvo {

class PreferencesStore;

// The user's appearance settings. Listeners hear of a change before it is written, so the window
// changes at once and the write follows. The preferences store is local and synchronous, so
// these calls complete before they return.
class ThemeController : public QObject {
    Q_OBJECT

public:
    // Reads and writes through SessionManager's preferences store unless given another one.
    explicit ThemeController(QObject *parent = nullptr);
    ThemeController(PreferencesStore &store, QObject *parent = nullptr);

    ThemeMode mode() const { return _mode; }
    const TerminalAccent &accent() const { return *_accent; }
    const QString &fontFamily() const { return _fontFamily; }

    void load();
    void setMode(ThemeMode mode);
    void setAccent(const TerminalAccent &accent);
    void setFontFamily(const QString &name);

    static ThemeMode modeFromStored(const QString &stored);
    static QString storedMode(ThemeMode mode);

Q_SIGNALS:
    void changed();

private:
    PreferencesStore &_store() const;

    PreferencesStore *_explicitStore = nullptr;
    ThemeMode _mode = ThemeMode::System;
    const TerminalAccent *_accent = &TerminalAccents::defaultAccent();
    QString _fontFamily;
};

} // namespace orvo
