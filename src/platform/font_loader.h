#pragma once

#include <QString>

#include <optional>

namespace orvo {

// Maps a family name to one the application can draw with. No answer means the family is
// outside what the loader knows.
class FontLoader {
public:
    virtual ~FontLoader() = default;
    virtual std::optional<QString> familyFor(const QString &name) = 0;
};

// Answers for the families embedded in the binary and those installed on the system, under the
// name the font database registered them with.
class SystemFontLoader : public FontLoader {
public:
    std::optional<QString> familyFor(const QString &name) override;
};

// The family the embedded icon font is registered under. A name of the client's own, so a copy
// of the icon font installed on the system (another version, or a compressed format that costs a
// seventh of a start to unpack) is never drawn instead.
inline constexpr char16_t kIconFamily[] = u"OrvoClientIcon";

// Registers the fonts compiled into the binary (Inter and the icon font). Safe to call more than
// once; must run before the first widget exists so nothing is drawn with an empty database.
void loadEmbeddedFonts();

} // namespace orvo
