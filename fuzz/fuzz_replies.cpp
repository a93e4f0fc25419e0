// Raw reply bytes with any status through the reply rules every operation applies: _unwrap, the
// list rule, the translations rule and the paged lists. Bytes 0-1 are the status (big-endian,
// taken below 1000), byte 2 chooses the content type (low two bits) and the rule (the rest); the
// remaining bytes are the body exactly as received.

#include "fuzz_input.h"

#include "data/api/api_exception.h"
#include "data/api/reply_rules.h"
#include "data/models/order.h"
#include "data/models/pagination.h"
#include "data/models/service.h"
#include "data/models/wallet.h"
#include "utils/api_errors.h"

namespace {

using namespace orvo;

constexpr const char *kContentTypes[] = {
    "application/json",
    "application/problem+json; charset=utf-8",
    "text/plain",
    "",
};

template <typename T> void page(const ApiReply &reply) {
    PaginatedResponse<T>::fromJson(_unwrap(reply), &T::fromJson);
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
