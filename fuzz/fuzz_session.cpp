// What the client reads back from its own storage after a restart, which another version, a
// crash mid-write or a hand edit may have left in any shape: the pending deposit's stored text
// and a token in the legacy form. Byte 0 chooses; for the deposit the payload is the stored
// request id, a zero byte and the stored record text.

#include "fuzz_input.h"

#include "data/models/wallet.h"
#include "data/repositories/legacy_token.h"
#include "data/repositories/session_manager.h"

namespace {

using namespace orvo;

SessionManager &session() {
    static SessionManager manager(std::make_unique<MemoryPreferencesStore>(), nullptr);
    return manager;
}

// The deposit screen's restore: the stored record, read as the deposit it was saved from. A
// deposit that restores must save and restore again unchanged, or the next restart loses it.
void pendingDeposit(const QByteArray &payload, bool raw) {
    const auto [uid, stored] = fuzz::splitTwo(payload);
    PreferencesStore &store = session().preferences();
    store.clear();
    store.setValue(QStringLiteral("pending_deposit_uid"), fuzz::text(uid, raw));
    if (stored) store.setValue(QStringLiteral("pending_deposit_json"), fuzz::text(*stored, raw));
    const auto record = session().getPendingDeposit();
    if (!record) return;
    if (session().getPendingDepositUid() != record->value(QStringLiteral("request_uid")).toString())
        fuzz::fail("the restored record and the stored id disagree");
    DepositInitResponse deposit;
    try {
        deposit = DepositInitResponse::fromJson(*record);
    } catch (const MalformedReply &) {
        return;
    }
    session().savePendingDeposit(deposit.request_uid, deposit.toJson());
    const auto again = session().getPendingDeposit();
    if (!again) fuzz::fail("a saved pending deposit does not restore");
    try {
        if (DepositInitResponse::fromJson(*again).toJson() != deposit.toJson())
            fuzz::fail("a pending deposit changes across save and restore");
    } catch (const MalformedReply &) {
        fuzz::fail("a saved pending deposit restores malformed");
    }
}

void legacyToken(const QByteArray &payload, bool raw) {
    const QString stored = fuzz::text(payload, raw);
    const auto token = decodeLegacyToken(stored);
    if (!token) return;
    const QString again =
        QStringLiteral("orvo_tk_") + QString::fromLatin1(token->toUtf8().toBase64());
    if (decodeLegacyToken(again) != token) fuzz::fail("a legacy token does not decode as encoded");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::uint8_t choice = input.byte();
    const bool raw = choice & 2;
    if (choice & 1)
        legacyToken(input.rest(), raw);
    else
        pendingDeposit(input.rest(), raw);
    return 0;
}
