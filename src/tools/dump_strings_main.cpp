// Prints one language's built-in table as a JSON object, keys in table order, for translators.
#include "data/models/json_value.h"
#include "l10n/fallback_table.h"
#include "l10n/supported_locales.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name is the first argument, so a size of 2 means exactly one code was given. A
    // wrong count and an unknown code both end in the usage message below.
    const int index = args.size() == 2 ? orvo::SupportedLocales::indexOf(args.at(1)) : -1;
    if (index < 0) {
        QStringList codes;
        for (const auto &locale : orvo::SupportedLocales::all())
            codes << locale.code.toString();
        QTextStream(stderr) << "usage: orvo-dump-strings CODE  (one of " << codes.join(u' ')
                            << ")\n";
        return 2;
    }
    orvo::JsonObject table;
    for (const auto &entry : orvo::l10n::tableFor(args.at(1)))
        table.insert(QString::fromUtf8(entry.key), QString::fromUtf8(entry.text));
    // fwrite takes the bytes with their length, so no text codec touches them. Usage goes to
    // stderr, which keeps stdout for the JSON.
    const QByteArray text = orvo::json::write(table) + '\n';
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    return 0;
}
