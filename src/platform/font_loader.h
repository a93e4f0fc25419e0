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

// Registers the fonts compiled into the binary (Inter and the icon font). Safe to call more than
// once; must run before the first widget exists so nothing is drawn with an empty database.
void loadEmbeddedFonts();

} // namespace orvo
