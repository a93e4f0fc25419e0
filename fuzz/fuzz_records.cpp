// Reply bytes through the JSON reader into every record. The first byte chooses the record (or a
// page of one); the rest is the reply body, which the tape reader must take exactly when
// json::parse does.

#include "fuzz_input.h"

#include "data/models/auth.h"
#include "data/models/order.h"
#include "data/models/pagination.h"
#include "data/models/service.h"
#include "data/models/user.h"
#include "data/models/wallet.h"

namespace {

using namespace orvo;

// What is written must read back, and read back to the same text: request bodies, the stored
// pending deposit and the cached translations are all written by json::write.
JsonValue roundTrip(const JsonValue &value) {
    const QByteArray written = json::write(value);
    JsonValue again;
    try {
        again = json::parse(written);
    } catch (const MalformedReply &) {
        fuzz::fail("json::write produced text json::parse refuses");
    }
    if (json::write(again) != written) fuzz::fail("json::write is not stable across a re-read");
    return again;
}

// A record built from an object writes itself back into an object that builds the same record.
template <typename T> void record(const JsonObject &object) {
    const T first = T::fromJson(object);
    const JsonObject written = first.toJson();
    const T second = [&] {
        try {
            return T::fromJson(roundTrip(JsonValue(written)).toMap());
        } catch (const MalformedReply &) {
            fuzz::fail("a record's own toJson does not read back");
        }
    }();
    if (json::write(JsonValue(second.toJson())) != json::write(JsonValue(written)))
        fuzz::fail("a record changes across toJson and fromJson");
}

template <typename T> void page(const JsonObject &object) {
    PaginatedResponse<T>::fromJson(object);
}

using Builder = void (*)(const JsonObject &);

constexpr Builder kBuilders[] = {
    record<LoginResponse>,
    record<UserProfile>,
    record<SiteConfig>,
    record<ServiceGroup>,
    record<ImeiConfig>,
    record<CustomField>,
    record<ServiceItem>,
    record<OrderItem>,
    record<DuplicateOrderWarning>,
    record<BalanceResponse>,
    record<TransactionItem>,
    record<GatewayItem>,
    record<DepositInitResponse>,
    record<DepositStatusResponse>,
    page<ServiceItem>,
    page<OrderItem>,
    page<TransactionItem>,
    page<ServiceGroup>,
    page<GatewayItem>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::Input input(data, size);
    const Builder build = kBuilders[input.byte() % std::size(kBuilders)];
    const QByteArray text = input.rest();
    // Pages are read in place when the text allows it, so the tape must take exactly the texts
    // the reader takes.
    const bool onTape = json::Tape::read(text).has_value();
    bool parsed = false;
    try {
        const JsonValue value = roundTrip(json::parse(text));
        parsed = true;
        if (value.isMap()) build(value.toMap());
    } catch (const MalformedReply &) {
        // The one way a record refuses a reply.
    }
    if (onTape != parsed) fuzz::fail("the tape and json::parse disagree on a text");
    return 0;
}
