#include "data/models/json_quick_reader.h"

#include "data/models/json_tape.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvo::json {
namespace {

// Up to this many members, a repeated name is looked for by comparing with each earlier one.
constexpr size_t kLinearKeys = 32;

// CBOR major types and the simple values used here.
enum Major : quint8 { kUnsigned = 0, kNegative = 1, kText = 3, kArray = 4, kMap = 5 };
constexpr quint8 kFourByteLength = 26;
constexpr char kFalse = char(0xF4);
constexpr char kTrue = char(0xF5);
constexpr char kNull = char(0xF6);
constexpr char kDouble = char(0xFB);

// Gives up the quick path; never escapes quickCbor.
struct GiveUp {};

// The tape's tokens written out as CBOR, in one pass over them.
class CborWriter {
public:
    explicit CborWriter(const Tape &tape, qsizetype textSize)
        : _tape(tape) {
        _out.resize(textSize + 64);
    }

    QByteArray document() {
        _value(0);
        _out.truncate(_written);
        return std::move(_out);
    }

private:
    using Token = Tape::Token;
    using Kind = Token::Kind;

    const Tape &_tape;
    // Written bytes are the first _written of _out; the rest is room, grown as needed.
    QByteArray _out;
    qsizetype _written = 0;
    // Member names of the objects being written: their tokens.
    std::vector<quint32> _names;

    // Room for n more bytes; returns where they go.
    char *_room(qsizetype n) {
        if (_out.size() - _written < n) _out.resize(std::max(_out.size() * 2, _written + n));
        return _out.data() + _written;
    }

    void _put(char c) {
        *_room(1) = c;
        ++_written;
    }

    void _put(const char *bytes, qsizetype n) {
        std::memcpy(_room(n), bytes, size_t(n));
        _written += n;
    }

    void _head(quint8 major, quint64 value) {
        const char type = char(major << 5);
        if (value < 24) {
            _put(char(type | char(value)));
            return;
        }
        int bytes = 8;
        char size = 27;
        if (value <= 0xFF) {
            bytes = 1;
            size = 24;
        } else if (value <= 0xFFFF) {
            bytes = 2;
            size = 25;
        } else if (value <= 0xFFFFFFFF) {
            bytes = 4;
            size = 26;
        }
        _put(char(type | size));
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
            _put(char((value >> shift) & 0xFF));
    }

    // A container's count as four bytes: a length known in advance lets the decoder size the
    // container once instead of growing it member by member.
    void _containerHead(quint8 major, quint32 count) {
        _put(char((major << 5) | kFourByteLength));
        for (int shift = 24; shift >= 0; shift -= 8)
            _put(char((count >> shift) & 0xFF));
    }

    // Writes the value at index and returns the index after it.
    quint32 _value(quint32 index) {
        const Token &token = _tape.tokens()[index];
        switch (token.kind) {
        case Kind::Null:
            _put(kNull);
            break;
        case Kind::False:
            _put(kFalse);
            break;
        case Kind::True:
            _put(kTrue);
            break;
        case Kind::Integer:
            if (token.integer >= 0)
                _head(kUnsigned, quint64(token.integer));
            else
                _head(kNegative, quint64(-(token.integer + 1)));
            break;
        case Kind::Double: {
            quint64 bits = 0;
            std::memcpy(&bits, &token.real, sizeof bits);
            _put(kDouble);
            for (int shift = 56; shift >= 0; shift -= 8)
                _put(char((bits >> shift) & 0xFF));
            break;
        }
        case Kind::String:
            _head(kText, token.text.length);
            _put(_tape.bytes(token), qsizetype(token.text.length));
            break;
        case Kind::Array: {
            _containerHead(kArray, token.count);
            quint32 at = index + 1;
            for (quint32 i = 0; i < token.count; ++i)
                at = _value(at);
            break;
        }
        case Kind::Object:
            _object(index, token);
            break;
        }
        return token.next;
    }

    void _object(quint32 index, const Token &object) {
        _containerHead(kMap, object.count);
        // This object's member names are the ones above `first` on the shared stack.
        const size_t first = _names.size();
        std::unordered_set<std::string_view> manyNames;
        quint32 at = index + 1;
        for (quint32 i = 0; i < object.count; ++i) {
            _remember(first, at, manyNames);
            _value(at);
            at = _value(at + 1);
        }
        _names.resize(first);
    }

    // Gives up on a member name met before in the same object.
    void _remember(size_t first, quint32 name, std::unordered_set<std::string_view> &manyNames) {
        const auto &tokens = _tape.tokens();
        const std::string_view text(_tape.bytes(tokens[name]), tokens[name].text.length);
        if (_names.size() - first < kLinearKeys) {
            for (size_t i = first; i < _names.size(); ++i) {
                const Token &earlier = tokens[_names[i]];
                if (earlier.text.length == text.size() &&
                    std::memcmp(_tape.bytes(earlier), text.data(), text.size()) == 0)
                    throw GiveUp();
            }
            _names.push_back(name);
            if (_names.size() - first < kLinearKeys) return;
            // A large object: from here on through a hash.
            for (size_t i = first; i < _names.size(); ++i)
                manyNames.emplace(_tape.bytes(tokens[_names[i]]), tokens[_names[i]].text.length);
            return;
        }
        if (!manyNames.emplace(text).second) throw GiveUp();
    }
};

} // namespace

std::optional<QByteArray> quickCbor(const QByteArray &text) {
    const std::optional<Tape> tape = Tape::read(text);
    if (!tape) return std::nullopt;
    try {
        return CborWriter(*tape, text.size()).document();
    } catch (const GiveUp &) {
        return std::nullopt;
    }
}

} // namespace orvo::json
