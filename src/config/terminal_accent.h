#pragma once

#include <QRgb>
#include <QString>

#include <array>
#include <string_view>

namespace orvo {

struct TerminalAccent {
    std::string_view id;
    QRgb color;    // highlights, primary buttons, focus
    QRgb deep;     // darker shade
    QRgb onAccent; // text and icons drawn on an accent fill

    QString idText() const { return QString::fromLatin1(id.data(), qsizetype(id.size())); }
};

struct TerminalAccents {
    // In the order the swatches are offered to the user; the first is the default.
    static const std::array<TerminalAccent, 5> &all();
    static const TerminalAccent &defaultAccent();
    // Exact, case-sensitive match; anything unknown is the default accent.
    static const TerminalAccent &byId(const QString &id);
};

} // namespace orvo
