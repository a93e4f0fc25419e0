#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace orvo {

struct SupportedLocale {
    QStringView code;
    QStringView name; // in its own language, never translated
};

// The eleven interface languages, in the order every language picker shows them.
class SupportedLocales {
public:
    static const std::array<SupportedLocale, 11> &all();
    // Position in all(), or -1 for a code outside the eleven.
    static int indexOf(QStringView code);
    static bool contains(QStringView code) { return indexOf(code) >= 0; }
    // The language's own name, or an empty text for an unsupported code.
    static QString nameOf(QStringView code);
};

} // namespace orvo
