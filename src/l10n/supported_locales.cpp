/*
 * Holds the list of interface languages and looks codes up in it; the positions also index the
 * text tables, so reordering or inserting a language means changing those in step.
 */
#include "l10n/supported_locales.h"

namespace orvo {

const std::array<SupportedLocale, 11> &SupportedLocales::all() {
    static const std::array<SupportedLocale, 11> locales = {{
        {u"es", u"Español"},
        {u"en", u"English"},
        {u"pt", u"Português"},
        {u"fr", u"Français"},
        {u"de", u"Deutsch"},
        {u"ru", u"Русский"},
        {u"zh", u"中文"},
        {u"ar", u"العربية"},
        {u"tr", u"Türkçe"},
        {u"vi", u"Tiếng Việt"},
        {u"bn", u"বাংলা"},
    }};
    return locales;
}

int SupportedLocales::indexOf(QStringView code) {
    const auto &locales = all();
    for (std::size_t i = 0; i < locales.size(); ++i) {
        // The match is exact, including case: "pt" gives 2, but "PT" and "pt-BR" give -1.
        if (locales[i].code == code) return int(i);
    }
    return -1;
}

QString SupportedLocales::nameOf(QStringView code) {
    const int index = indexOf(code);
    return index < 0 ? QString() : all()[std::size_t(index)].name.toString();
}

} // namespace orvo
