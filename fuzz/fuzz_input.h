#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace orvo::fuzz {

// The fuzzer's bytes as a cursor: a few leading bytes choose what is exercised, the rest is the
// payload. Seeds are written in the same layout (see scripts/fuzz-seeds).
class Input {
public:
    Input(const std::uint8_t *data, std::size_t size)
        : _data(reinterpret_cast<const char *>(data))
        , _size(size) {}

    // The next byte, 0 once the input is used up.
    std::uint8_t byte() {
        if (_at >= _size) return 0;
        return static_cast<std::uint8_t>(_data[_at++]);
    }

    // Everything not yet read.
    QByteArray rest() {
        QByteArray bytes(_data + _at, static_cast<qsizetype>(_size - _at));
        _at = _size;
        return bytes;
    }

private:
    const char *_data;
    std::size_t _size;
    std::size_t _at = 0;
};

// Bytes as text the way the client meets them: UTF-8 from the network or storage (invalid
// sequences replaced), or, with raw set, any UTF-16 code units at all (lone surrogates included).
inline QString text(const QByteArray &bytes, bool raw) {
    if (!raw) return QString::fromUtf8(bytes);
    QString units(bytes.size() / 2, Qt::Uninitialized);
    std::memcpy(units.data(), bytes.constData(), static_cast<std::size_t>(units.size()) * 2);
    return units;
}

// Two texts from one payload, split at the first zero byte; a payload without one gives none
// for the second.
inline std::pair<QByteArray, std::optional<QByteArray>> splitTwo(const QByteArray &bytes) {
    const qsizetype cut = bytes.indexOf('\0');
    if (cut < 0) return {bytes, std::nullopt};
    return {bytes.left(cut), bytes.mid(cut + 1)};
}

// A broken property of a parser: abort so libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char *what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

} // namespace orvo::fuzz
