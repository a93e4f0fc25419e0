#pragma once

#include "data/models/json_value.h"
#include "data/models/pagination.h"
#include "data/repositories/snapshot_store.h"

#include <memory>
#include <optional>

namespace orvo {

// The views kept between sessions, each exactly as its screen first loads it.
enum class SavedViewId {
    Profile,      // home: the profile with the balance
    RecentOrders, // home: the five latest orders
    Orders,       // orders: page 1, no status filter, no search
    Balance,      // wallet: the balance
    Transactions, // wallet: page 1 of the movements
    Groups,       // catalogue: the service groups
    Services,     // catalogue: page 1, no group, type or search
};

// The process-wide store of the signed-in session's views, none until the start-up installs
// one (tests install theirs); without one nothing is saved or shown.
void installSnapshotStore(std::unique_ptr<SnapshotStore> store);
SnapshotStore *snapshotStore();
// Where the client keeps them: a folder of the application's data folder.
QString defaultSnapshotDirectory();

// The views of the signed-in user on the stored server: only a session the user chose to keep
// has saved views, so a session meant to end with the process leaves nothing on disk.
std::optional<SavedView> readSavedView(SavedViewId view);
void saveView(SavedViewId view, const JsonValue &data);
// Every saved view goes; runs wherever the session is cleared.
void eraseSavedViews();

// A page in the JSON form that PaginatedResponse reads back.
template <typename T> JsonObject pageJson(const PaginatedResponse<T> &page) {
    JsonArray items;
    for (const T &item : page.items)
        items.append(item.toJson());
    JsonObject object;
    object.insert(QStringLiteral("items"), items);
    object.insert(QStringLiteral("total"), page.total);
    object.insert(QStringLiteral("page"), page.page);
    object.insert(QStringLiteral("per_page"), page.per_page);
    object.insert(QStringLiteral("total_pages"), page.total_pages);
    return object;
}

template <typename T> struct SavedRecord {
    T value;
    QDateTime savedAt;
};

// The saved view read by `parse` (a record's fromJson); none when nothing was saved or the saved
// object no longer reads as the record.
template <typename Parse>
auto readSavedRecord(SavedViewId view, Parse parse)
    -> std::optional<SavedRecord<decltype(parse(JsonObject()))>> {
    const std::optional<SavedView> saved = readSavedView(view);
    if (!saved || !saved->data.isMap()) return std::nullopt;
    try {
        return SavedRecord<decltype(parse(JsonObject()))>{parse(saved->data.toMap()),
                                                          saved->savedAt};
    } catch (const MalformedReply &) {
        return std::nullopt;
    }
}

template <typename T>
std::optional<SavedRecord<PaginatedResponse<T>>> readSavedPage(SavedViewId view) {
    return readSavedRecord(
        view, [](const JsonObject &object) { return PaginatedResponse<T>::fromJson(object); });
}

} // namespace orvo
