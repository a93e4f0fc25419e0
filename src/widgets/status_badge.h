#pragma once

#include "widgets/terminal/terminal_status.h"

#include <functional>

namespace orvo {

// The text key and English text of a status label; no key means the text is shown as it is.
struct StatusLabel {
    QString key;
    QString fallback;

    static StatusLabel forCode(const QString &code);
};

// Looks a text up by key with a fallback; the app passes its translator, the kit knows no
// strings of its own.
using Translate = std::function<QString(const QString &key, const QString &fallback)>;

// An order or deposit status: the coloured dot and the translated label.
class StatusBadge : public TerminalStatus {
    Q_OBJECT

public:
    StatusBadge(const QString &code, const Translate &translate, QWidget *parent = nullptr);

    static QString labelFor(const QString &code, const Translate &translate);
};

} // namespace orvo
