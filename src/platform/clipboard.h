#pragma once

#include <QString>

#include <memory>

namespace orvo {

// Writes text to the system clipboard. Tests install a recording double.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    static Clipboard &instance();
    static void install(std::unique_ptr<Clipboard> clipboard);

    virtual void setText(const QString &text) = 0;
};

class SystemClipboard : public Clipboard {
public:
    void setText(const QString &text) override;
};

} // namespace orvo
