// The small text helpers that take server text as it comes. Byte 0 chooses the helper (its low
// bits) and whether the payload is UTF-8 or raw UTF-16 (bit 3); two-text helpers split the payload
// at the first zero byte.

#include "fuzz_input.h"

#include "utils/absolute_asset.h"
#include "utils/contact_links.h"
#include "utils/elapsed.h"
#include "utils/formatters.h"
#include "utils/html_text.h"

#include <QRegularExpression>

namespace {

using namespace orvo;

std::optional<QString> optionalText(const std::optional<QByteArray> &bytes, bool raw) {
    if (!bytes) return std::nullopt;
    return fuzz::text(*bytes, raw);
}

void resultCode(const QByteArray &payload, bool raw) {
    const QString html = fuzz::text(payload, raw);
    const QString line = flattenHtml(html);
    // Regular expressions do not match in text with unpaired surrogates, so such text comes back
    // unflattened; a result code never holds one, because the JSON reader refuses them.
    if (html.isValidUtf16() && line.contains(QLatin1Char('\n')))
        fuzz::fail("a flattened result keeps a line break");
    cleanHtmlForCopy(html);
}

void apiDate(const QByteArray &payload, bool raw) {
    const QString text = fuzz::text(payload, raw);
    if (formatApiDate(text, false).size() > 16 || formatApiDate(text, true).size() > 19)
        fuzz::fail("a shortened date is longer than its cut");
}

void elapsed(const QByteArray &payload, bool raw) {
    static const QRegularExpression shape(QStringLiteral("^(\\d+s|\\d+m|\\d+h \\d+m)$"));
    const auto [created, completed] = fuzz::splitTwo(payload);
    const auto shown = elapsedBetween(fuzz::text(created, raw), optionalText(completed, raw));
    if (shown && !shape.match(*shown).hasMatch()) fuzz::fail("an elapsed time of another shape");
}

void contactLinks(const QByteArray &payload, bool raw) {
    const QString value = fuzz::text(payload, raw);
    const QString telegram = telegramLink(value);
    if (!telegram.startsWith(QLatin1String("http"))) fuzz::fail("a messenger link that is not web");
    static const QRegularExpression digits(QStringLiteral("^https://wa\\.me/[0-9]*$"));
    if (!digits.match(whatsappLink(value)).hasMatch()) fuzz::fail("a phone link with non-digits");
    mailLink(value);
}

void asset(const QByteArray &payload, bool raw) {
    const auto [path, base] = fuzz::splitTwo(payload);
    const auto address = _absoluteAsset(fuzz::text(path, raw), optionalText(base, raw));
    if (address && address->trimmed().isEmpty()) fuzz::fail("an empty asset address");
}

using Helper = void (*)(const QByteArray &, bool);

constexpr Helper kHelpers[] = {resultCode, apiDate, elapsed, contactLinks, asset};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::uint8_t choice = input.byte();
    kHelpers[(choice & 7) % std::size(kHelpers)](input.rest(), choice & 8);
    return 0;
}
