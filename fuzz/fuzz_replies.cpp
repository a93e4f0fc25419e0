// Raw reply bytes with any status through the reply rules every operation applies: _unwrap, the
// list rule, the translations rule and the paged lists. Bytes 0-1 are the status (big-endian,
// taken below 1000), byte 2 chooses the content type (low two bits) and the rule (the rest); the
// remaining bytes are the body exactly as received. A paged list is read both in place and through
// the parsed tree, which must agree.

#include "fuzz_input.h"

#include "data/api/api_errors.h"
#include "data/api/api_exception.h"
#include "data/api/reply_rules.h"
#include "data/models/order.h"
#include "data/models/pagination.h"
#include "data/models/service.h"
#include "data/models/wallet.h"

namespace {

using namespace orvo;

constexpr const char *kContentTypes[] = {
    "application/json",
    "application/problem+json; charset=utf-8",
    "text/plain",
    "",
};

// What one way of reading a page gives: the records written back, or which failure it raised.
template <typename T, typename Read> QByteArray outcome(Read read, const ApiReply &reply) {
    try {
        JsonArray items;
        for (const T &item : read(reply).items)
            items.append(item.toJson());
        return json::write(JsonValue(items));
    } catch (const ApiException &error) {
        return error.toString().toUtf8();
    } catch (const MalformedReply &error) {
        return error.what();
    }
}

// A page is read in place when it can be; the parsed tree must read the same.
template <typename T> void page(const ApiReply &reply) {
    const QByteArray throughTree = outcome<T>(
        [](const ApiReply &r) { return PaginatedResponse<T>::fromJson(_unwrap(r)); }, reply);
    if (outcome<T>(_page<T>, reply) != throughTree)
        fuzz::fail("a page read in place differs from the parsed tree");
    _page<T>(reply);
}

using Rule = void (*)(const ApiReply &);

constexpr Rule kRules[] = {
    [](const ApiReply &reply) { _unwrap(reply); },
    [](const ApiReply &reply) { _list<ServiceGroup>(reply, "groups"); },
    [](const ApiReply &reply) { _list<GatewayItem>(reply, "gateways"); },
    [](const ApiReply &reply) { translationsOf(reply); },
    page<ServiceItem>,
    page<OrderItem>,
    page<TransactionItem>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::Input input(data, size);
    ApiReply reply;
    const int high = input.byte();
    reply.status = (high << 8 | input.byte()) % 1000;
    const std::uint8_t choice = input.byte();
    reply.contentType = kContentTypes[choice % std::size(kContentTypes)];
    reply.body = input.rest();
    const Rule rule = kRules[(choice / std::size(kContentTypes)) % std::size(kRules)];
    try {
        rule(reply);
        if (reply.status >= 400) fuzz::fail("an error status passed the reply rules");
    } catch (const ApiException &error) {
        if (reply.status < 400) fuzz::fail("a successful status raised ApiException");
        if (error.statusCode != reply.status) fuzz::fail("ApiException lost the status");
        const QString shown = errorMessageFor(
            error, [](const QString &, const QString &fallback) { return fallback; });
        if (shown.isEmpty()) fuzz::fail("an error reply shows no message");
    } catch (const MalformedReply &) {
        if (reply.status >= 400) fuzz::fail("an error status raised MalformedReply");
    }
    return 0;
}
