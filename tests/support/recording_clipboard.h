#pragma once

#include "platform/clipboard.h"

#include <QStringList>

namespace orvo::test {

// Remembers every text it was given and leaves the desktop's clipboard alone.
class RecordingClipboard : public Clipboard {
public:
    void setText(const QString &text) override { copied << text; }

    QStringList copied;
};

} // namespace orvo::test
