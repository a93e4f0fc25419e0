#include "data/repositories/snapshot_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace orvo {
namespace {

const QString kVersionKey = QStringLiteral("version");
const QString kViewsKey = QStringLiteral("views");
const QString kSavedAtKey = QStringLiteral("saved_at");
const QString kDataKey = QStringLiteral("data");

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QByteArray encode(const JsonObject &views) {
    JsonObject file;
    file.insert(kVersionKey, SnapshotStore::kVersion);
    file.insert(kViewsKey, views);
    return json::write(file);
}

// None for anything this version did not write: a later client's format, or a damaged file.
std::optional<JsonObject> decode(const QByteArray &bytes) {
    JsonValue file;
    try {
        file = json::parse(bytes);
    } catch (const MalformedReply &) {
        return std::nullopt;
    }
    if (!file.isMap()) return std::nullopt;
    const JsonValue version = file.toMap().value(kVersionKey);
    if (!version.isInteger() || version.toInteger() != SnapshotStore::kVersion) return std::nullopt;
    const JsonValue views = file.toMap().value(kViewsKey);
    if (!views.isMap()) return std::nullopt;
    return views.toMap();
}

QDateTime savedAtOf(const JsonValue &entry) {
    return QDateTime::fromString(entry.toMap().value(kSavedAtKey).toString(), Qt::ISODateWithMs);
}

// The view saved longest ago, other than `kept`.
QString oldestView(const JsonObject &views, const QString &kept) {
    QString oldest;
    QDateTime oldestAt;
    for (auto it = views.constBegin(); it != views.constEnd(); ++it) {
        if (it.key().toString() == kept) continue;
        const QDateTime at = savedAtOf(it.value());
        // An entry without a readable time counts as the oldest of all.
        if (oldest.isEmpty() || !at.isValid() || (oldestAt.isValid() && at < oldestAt)) {
            oldest = it.key().toString();
            oldestAt = at;
            if (!at.isValid()) break;
        }
    }
    return oldest;
}

} // namespace

SnapshotStore::SnapshotStore(QString directory, qint64 cap)
    : _directory(std::move(directory))
    , _cap(cap) {}

QString SnapshotStore::filePath(const QString &server, const QString &user) const {
    const QByteArray owner = (server + QLatin1Char('\n') + user).toUtf8();
    const QByteArray name = QCryptographicHash::hash(owner, QCryptographicHash::Sha256).toHex();
    return QDir(_directory).filePath(QString::fromLatin1(name.left(32)) + QStringLiteral(".json"));
}

const JsonObject &SnapshotStore::_views(const QString &path) {
    if (path == _cachedPath) return _cachedViews;
    _cachedPath = path;
    _cachedViews = JsonObject();
    QFile file(path);
    if (!file.exists()) return _cachedViews;
    // A file past the cap was not written by this store; it is not read into memory either.
    std::optional<JsonObject> views;
    if (file.size() <= _cap && file.open(QIODevice::ReadOnly)) views = decode(file.readAll());
    file.close();
    if (views)
        _cachedViews = *views;
    else
        QFile::remove(path);
    return _cachedViews;
}

std::optional<SavedView> SnapshotStore::read(const QString &server, const QString &user,
                                             const QString &view) {
    const JsonValue entry = _views(filePath(server, user)).value(view);
    if (!entry.isMap()) return std::nullopt;
    const QDateTime savedAt = savedAtOf(entry);
    const JsonValue data = entry.toMap().value(kDataKey);
    if (!savedAt.isValid() || data.isUndefined()) return std::nullopt;
    return SavedView{data, savedAt};
}

void SnapshotStore::write(const QString &server, const QString &user, const QString &view,
                          const JsonValue &data, const QDateTime &savedAt) {
    const QString path = filePath(server, user);
    JsonObject views = _views(path);
    JsonObject entry;
    entry.insert(kSavedAtKey, savedAt.toUTC().toString(Qt::ISODateWithMs));
    entry.insert(kDataKey, data);
    // A view that does not fit even alone is not kept, and takes no other view with it. An older
    // copy of it goes: shown later, it would stand for what the user saw last, and it is not.
    if (encode(JsonObject{{view, entry}}).size() > _cap) {
        if (!views.contains(view)) return;
        views.remove(view);
    } else {
        views.insert(view, entry);
        while (views.size() > 1 && encode(views).size() > _cap)
            views.remove(oldestView(views, view));
    }
    if (_store(path, views)) _cachedViews = views;
}

bool SnapshotStore::_store(const QString &path, const JsonObject &views) {
    if (views.isEmpty()) return QFile::remove(path) || !QFile::exists(path);
    if (!QDir().mkpath(_directory)) return false;
    QFile::setPermissions(_directory, kOwnerOnly | QFileDevice::ExeOwner);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Before the first byte: the saved data is the user's own, never readable by others.
    if (!file.setPermissions(kOwnerOnly)) {
        file.cancelWriting();
        return false;
    }
    file.write(encode(views));
    return file.commit();
}

void SnapshotStore::eraseAll() {
    QDir(_directory).removeRecursively();
    _cachedPath.clear();
    _cachedViews = JsonObject();
}

} // namespace orvo
