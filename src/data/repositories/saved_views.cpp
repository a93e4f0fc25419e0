/*
 * Files each saved view under the server and user of the current session, in the one store
 * installed for the process. Reading and saving both need that store and an owner, and do nothing
 * when either is missing. Erasing needs only the store, so it still works once the session has
 * ended.
 */
#include "data/repositories/saved_views.h"

#include "data/repositories/session_manager.h"

#include <QStandardPaths>

namespace orvo {
namespace {

std::unique_ptr<SnapshotStore> &globalStore() {
    static std::unique_ptr<SnapshotStore> store;
    return store;
}

// The store files views under these names, so after a rename the earlier saves are no longer
// found.
QString nameOf(SavedViewId view) {
    switch (view) {
    case SavedViewId::Profile:
        return QStringLiteral("profile");
    case SavedViewId::RecentOrders:
        return QStringLiteral("recent_orders");
    case SavedViewId::Orders:
        return QStringLiteral("orders");
    case SavedViewId::Balance:
        return QStringLiteral("balance");
    case SavedViewId::Transactions:
        return QStringLiteral("transactions");
    case SavedViewId::Groups:
        return QStringLiteral("groups");
    case SavedViewId::Services:
        return QStringLiteral("services");
    }
    return {};
}

struct Owner {
    QString server;
    QString user;
};

std::optional<Owner> currentOwner() {
    const SessionManager &session = SessionManager::instance();
    if (!session.sessionKept()) return std::nullopt;
    const auto server = session.getServerUrl();
    const auto &user = session.sessionUser();
    // An empty address or name counts as missing, so no view is filed under a blank owner.
    if (!server || server->isEmpty() || !user || user->isEmpty()) return std::nullopt;
    return Owner{*server, *user};
}

} // namespace

// The earlier store is destroyed here, so a pointer from snapshotStore() must not be kept across
// this call.
void installSnapshotStore(std::unique_ptr<SnapshotStore> store) {
    globalStore() = std::move(store);
}

SnapshotStore *snapshotStore() {
    return globalStore().get();
}

QString defaultSnapshotDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/snapshots");
}

std::optional<SavedView> readSavedView(SavedViewId view) {
    SnapshotStore *store = snapshotStore();
    const auto owner = currentOwner();
    if (!store || !owner) return std::nullopt;
    return store->read(owner->server, owner->user, nameOf(view));
}

void saveView(SavedViewId view, const JsonValue &data) {
    SnapshotStore *store = snapshotStore();
    const auto owner = currentOwner();
    if (!store || !owner) return;
    store->write(owner->server, owner->user, nameOf(view), data, QDateTime::currentDateTimeUtc());
}

void eraseSavedViews() {
    if (SnapshotStore *store = snapshotStore()) store->eraseAll();
}

} // namespace orvo
