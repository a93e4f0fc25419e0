#include "data/models/json_quick_reader.h"

#include "data/models/utf8_sequence.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace orvo::json {
namespace {

constexpr int kMaxDepth = 256;
// Up to this many members, a repeated name is looked for by comparing with each earlier one.
constexpr size_t kLinearKeys = 32;

// CBOR major types and the simple values used here.
enum Major : quint8 { kUnsigned = 0, kNegative = 1, kText = 3, kArray = 4, kMap = 5 };
// A container's count is written as four bytes once the container is read; a length known in
// advance lets the decoder size the container once instead of growing it member by member.
constexpr quint8 kFourByteLength = 26;
constexpr char kFalse = char(0xF4);
constexpr char kTrue = char(0xF5);
constexpr char kNull = char(0xF6);
constexpr char kDouble = char(0xFB);

// Thrown to leave the quick path; never escapes quickCbor.
struct GiveUp {};

class QuickReader {
public:
    explicit QuickReader(const QByteArray &text)
        : _p(text.constData())
        , _end(text.constData() + text.size()) {
        _out.resize(text.size() + 64);
    }

    QByteArray document() {
        _skipSpace();
        _value(0);
        _skipSpace();
        if (_p != _end) throw GiveUp();
        _out.truncate(_written);
        return std::move(_out);
    }

private:
    const char *_p;
    const char *_end;
    // Written bytes are the first _written of _out; the rest is room, grown as needed.
    QByteArray _out;
    qsizetype _written = 0;
    QByteArray _scratch;
    // Member names of the objects being read: where each one's text lies in the output.
    std::vector<std::pair<qsizetype, qsizetype>> _names;
    qsizetype _lastTextLength = 0;

    void _skipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\t' || *_p == '\n' || *_p == '\r'))
            ++_p;
    }

    void _expect(char c) {
        if (_p == _end || *_p != c) throw GiveUp();
        ++_p;
    }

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

    // A container head whose count is filled in by _setCount; returns where the count goes.
    qsizetype _openContainer(quint8 major) {
        _put(char((major << 5) | kFourByteLength));
        const qsizetype at = _written;
        _room(4);
        _written += 4;
        return at;
    }

    void _setCount(qsizetype at, quint64 count) {
        if (count > 0xFFFFFFFF) throw GiveUp();
        char *target = _out.data() + at;
        for (int i = 0; i < 4; ++i)
            target[i] = char((count >> ((3 - i) * 8)) & 0xFF);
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

    void _literal(const char *word, char encoded) {
        const size_t length = std::strlen(word);
        if (size_t(_end - _p) < length || std::memcmp(_p, word, length) != 0) throw GiveUp();
        _p += length;
        _put(encoded);
    }

    void _value(int depth) {
        if (_p == _end) throw GiveUp();
        switch (*_p) {
        case '{':
            _object(depth + 1);
            return;
        case '[':
            _array(depth + 1);
            return;
        case '"':
            _string();
            return;
        case 't':
            _literal("true", kTrue);
            return;
        case 'f':
            _literal("false", kFalse);
            return;
        case 'n':
            _literal("null", kNull);
            return;
        default:
            _number();
        }
    }

    void _array(int depth) {
        if (depth > kMaxDepth) throw GiveUp();
        ++_p;
        const qsizetype countAt = _openContainer(kArray);
        quint64 count = 0;
        _skipSpace();
        if (_p != _end && *_p == ']') {
            ++_p;
            _setCount(countAt, count);
            return;
        }
        for (;;) {
            _skipSpace();
            _value(depth);
            ++count;
            _skipSpace();
            if (_p != _end && *_p == ']') break;
            _expect(',');
        }
        ++_p;
        _setCount(countAt, count);
    }

    void _object(int depth) {
        if (depth > kMaxDepth) throw GiveUp();
        ++_p;
        const qsizetype countAt = _openContainer(kMap);
        quint64 count = 0;
        // This object's member names are the ones above `first` on the shared stack.
        const size_t first = _names.size();
        std::unordered_set<std::string> manyNames;
        _skipSpace();
        if (_p != _end && *_p == '}') {
            ++_p;
            _setCount(countAt, count);
            return;
        }
        for (;;) {
            _skipSpace();
            if (_p == _end || *_p != '"') throw GiveUp();
            _string();
            _remember(first, manyNames);
            _skipSpace();
            _expect(':');
            _skipSpace();
            _value(depth);
            ++count;
            _skipSpace();
            if (_p != _end && *_p == '}') break;
            _expect(',');
        }
        ++_p;
        _setCount(countAt, count);
        _names.resize(first);
    }

    // Gives up on a member name met before in the same object; the name is the text just written.
    void _remember(size_t first, std::unordered_set<std::string> &manyNames) {
        const qsizetype length = _lastTextLength;
        const qsizetype start = _written - length;
        const char *text = _out.constData() + start;
        if (_names.size() - first < kLinearKeys) {
            for (size_t i = first; i < _names.size(); ++i)
                if (_names[i].second == length &&
                    std::memcmp(_out.constData() + _names[i].first, text, size_t(length)) == 0)
                    throw GiveUp();
            _names.emplace_back(start, length);
            if (_names.size() - first < kLinearKeys) return;
            // A large object: from here on through a hash.
            for (size_t i = first; i < _names.size(); ++i)
                manyNames.emplace(_out.constData() + _names[i].first, size_t(_names[i].second));
            return;
        }
        if (!manyNames.emplace(text, size_t(length)).second) throw GiveUp();
    }

    // Writes one string as CBOR text, and keeps its length in _lastTextLength.
    void _string() {
        ++_p;
        // Plain ASCII without escapes, the usual case, is copied as it stands.
        const char *start = _p;
        while (_p != _end && *_p != '"' && *_p != '\\' && quint8(*_p) >= 0x20 && quint8(*_p) < 0x80)
            ++_p;
        if (_p != _end && *_p == '"') {
            _lastTextLength = _p - start;
            _head(kText, quint64(_lastTextLength));
            _put(start, _lastTextLength);
            ++_p;
            return;
        }
        _scratch.clear();
        _scratch.append(start, _p - start);
        for (;;) {
            if (_p == _end) throw GiveUp();
            const auto c = quint8(*_p);
            if (c == '"') break;
            if (c == '\\') {
                ++_p;
                _escape();
            } else if (c < 0x20) {
                throw GiveUp();
            } else if (c < 0x80) {
                _scratch.append(char(c));
                ++_p;
            } else {
                _utf8Sequence();
            }
        }
        ++_p;
        _lastTextLength = _scratch.size();
        _head(kText, quint64(_lastTextLength));
        _put(_scratch.constData(), _lastTextLength);
    }

    int _hex4() {
        if (_end - _p < 4) throw GiveUp();
        int code = 0;
        for (int i = 0; i < 4; ++i, ++_p) {
            const char c = *_p;
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= c - '0';
            else if (c >= 'a' && c <= 'f')
                code |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                code |= c - 'A' + 10;
            else
                throw GiveUp();
        }
        return code;
    }

    void _escape() {
        if (_p == _end) throw GiveUp();
        const char c = *_p++;
        const char *plain = std::strchr("\"\\/", c);
        if (c != 0 && plain) {
            _scratch.append(c);
            return;
        }
        static constexpr char kNames[] = "bfnrt";
        static constexpr char kValues[] = "\b\f\n\r\t";
        if (const char *named = c ? std::strchr(kNames, c) : nullptr) {
            _scratch.append(kValues[named - kNames]);
            return;
        }
        if (c != 'u') throw GiveUp();
        char32_t code = char32_t(_hex4());
        if (code >= 0xDC00 && code <= 0xDFFF) throw GiveUp();
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') throw GiveUp();
            _p += 2;
            const char32_t low = char32_t(_hex4());
            if (low < 0xDC00 || low > 0xDFFF) throw GiveUp();
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(_scratch, code);
    }

    // Only the well-formed UTF-8 forms.
    void _utf8Sequence() {
        const int length = utf8SequenceLength(_p, _end);
        if (length == 0) throw GiveUp();
        _scratch.append(_p, length);
        _p += length;
    }

    bool _digits() {
        const char *start = _p;
        while (_p != _end && *_p >= '0' && *_p <= '9')
            ++_p;
        return _p != start;
    }

    void _number() {
        const char *start = _p;
        if (_p != _end && *_p == '-') ++_p;
        if (_p != _end && *_p == '0') {
            ++_p;
            if (_p != _end && *_p >= '0' && *_p <= '9') throw GiveUp();
        } else if (!_digits()) {
            throw GiveUp();
        }
        bool integral = true;
        if (_p != _end && *_p == '.') {
            ++_p;
            integral = false;
            if (!_digits()) throw GiveUp();
        }
        if (_p != _end && (*_p == 'e' || *_p == 'E')) {
            ++_p;
            integral = false;
            if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
            if (!_digits()) throw GiveUp();
        }
        if (integral) {
            qint64 value = 0;
            if (std::from_chars(start, _p, value).ec == std::errc()) {
                if (value >= 0)
                    _head(kUnsigned, quint64(value));
                else
                    _head(kNegative, quint64(-(value + 1)));
                return;
            }
        }
        // strtod_l with the C locale: the process locale may use a decimal comma.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        const std::string text(start, _p);
        const double value = strtod_l(text.c_str(), nullptr, cLocale);
        if (std::isinf(value)) throw GiveUp();
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        _put(kDouble);
        for (int shift = 56; shift >= 0; shift -= 8)
            _put(char((bits >> shift) & 0xFF));
    }
};

} // namespace

std::optional<QByteArray> quickCbor(const QByteArray &text) {
    try {
        return QuickReader(text).document();
    } catch (const GiveUp &) {
        return std::nullopt;
    }
}

} // namespace orvo::json
