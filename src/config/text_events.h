#pragma once

#include <QObject>

namespace orvo {

// Announces that the texts on screen must be written again: the language or the server's strings
// changed. Lives below the widgets so any widget can follow it without knowing the app.
class TextEvents : public QObject {
    Q_OBJECT

public:
    static TextEvents &instance();

Q_SIGNALS:
    void changed();

private:
    TextEvents() = default;
};

} // namespace orvo
