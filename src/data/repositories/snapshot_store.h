#pragma once

#include "data/models/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace orvo {

// One view as it was last loaded: its JSON form and when it was saved.
struct SavedView {
    JsonValue data;
    QDateTime savedAt;
};

// Keeps what the user last saw, one small file per server and user, so a start or a server that
// does not answer can show it before (or instead of) the live reply. Each file holds a format
// version and the views by name, each with the time it was saved. Files are replaced atomically,
// readable by the user only, and never hold a token or a password. A file of another version, or
// one that cannot be read, is removed and counts as empty.
class SnapshotStore {
public:
    static constexpr int kVersion = 1;
    static constexpr qint64 kDefaultCap = 1024 * 1024;

    // Files go in `directory`, created on the first write; a file never grows past `cap` bytes:
    // the views saved longest ago go first, and a view larger than the cap on its own is not kept.
    explicit SnapshotStore(QString directory, qint64 cap = kDefaultCap);

    // The file name for a server and user: neither appears in it in plain text.
    QString filePath(const QString &server, const QString &user) const;

    std::optional<SavedView> read(const QString &server, const QString &user, const QString &view);
    // A failed write leaves the previous file as it was.
    void write(const QString &server, const QString &user, const QString &view,
               const JsonValue &data, const QDateTime &savedAt);
    // Every file goes, whoever it belongs to: the session it was kept for has ended.
    void eraseAll();

private:
    const JsonObject &_views(const QString &path);
    bool _store(const QString &path, const JsonObject &views);

    QString _directory;
    qint64 _cap;
    // The views of the file read or written last; a second screen asks without reading again.
    QString _cachedPath;
    JsonObject _cachedViews;
};

} // namespace orvo
