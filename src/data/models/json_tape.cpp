/*
 * Reads JSON text in one recursive pass into a flat list of tokens, then lets views look values up
 * in it without building a tree. A container's token comes before its contents and its next index
 * points past them, which is how a lookup steps over a nested value at once. Strings are kept as
 * an offset and length, either into the original text or into a side buffer of decoded bytes.
 * Input the reader refuses yields no tape at all, not a partial one.
 */
#include "data/models/json_tape.h"

#include "data/models/utf8_sequence.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace orvo::json {
namespace {

// Bounds the recursion between _value and _container. The outermost container has depth 1, so 256
// nested ones pass and the 257th ends the read.
constexpr int kMaxDepth = 256;

// Thrown to stop reading; never escapes Tape::read.
struct NotRead {};

} // namespace

// A recursive-descent reader around one cursor, _p. A parsing step starts with the cursor on its
// first character and leaves it just past its last. Whitespace is skipped by document and
// _container, so _value must be called with the cursor already on the value.
class TapeReader {
public:
    explicit TapeReader(const QByteArray &text)
        : _p(text.constData())
        , _begin(text.constData())
        , _end(text.constData() + text.size()) {
        // Offsets are 32 bits wide.
        if (text.size() >= std::numeric_limits<qint32>::max()) throw NotRead();
        _tape._text = text;
        // A catalogue page runs to about one token per eleven bytes.
        _tape._tokens.reserve(size_t(text.size() / 8 + 4));
    }

    Tape document() {
        _skipSpace();
        _value(0);
        _skipSpace();
        if (_p != _end) throw NotRead();
        return std::move(_tape);
    }

private:
    using Token = Tape::Token;
    using Kind = Token::Kind;

    const char *_p;
    const char *_begin;
    const char *_end;
    Tape _tape;

    void _skipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\t' || *_p == '\n' || *_p == '\r'))
            ++_p;
    }

    void _expect(char c) {
        if (_p == _end || *_p != c) throw NotRead();
        ++_p;
    }

    Token &_push(Kind kind) {
        Token &token = _tape._tokens.emplace_back();
        token.kind = kind;
        // One past this token's own index, which is already right for scalars and empty
        // containers; a filled container overwrites it once its contents are read.
        token.next = quint32(_tape._tokens.size());
        return token;
    }

    void _literal(const char *word, Kind kind) {
        const size_t length = std::strlen(word);
        if (size_t(_end - _p) < length || std::memcmp(_p, word, length) != 0) throw NotRead();
        _p += length;
        _push(kind);
    }

    void _value(int depth) {
        if (_p == _end) throw NotRead();
        switch (*_p) {
        case '{':
            _container(depth + 1, Kind::Object, '}');
            return;
        case '[':
            _container(depth + 1, Kind::Array, ']');
            return;
        case '"':
            _string();
            return;
        case 't':
            _literal("true", Kind::True);
            return;
        case 'f':
            _literal("false", Kind::False);
            return;
        case 'n':
            _literal("null", Kind::Null);
            return;
        default:
            _number();
        }
    }

    void _container(int depth, Kind kind, char close) {
        if (depth > kMaxDepth) throw NotRead();
        ++_p;
        // The index is kept rather than the reference from _push, since pushing the contents may
        // move the tokens. For {"a":[1,2]} the object is token 0 and the array token 2; both end
        // with next 5, with counts 1 and 2.
        const size_t at = _tape._tokens.size();
        _push(kind);
        quint32 count = 0;
        _skipSpace();
        if (_p != _end && *_p == close) {
            ++_p;
            return;
        }
        for (;;) {
            _skipSpace();
            if (kind == Kind::Object) {
                if (_p == _end || *_p != '"') throw NotRead();
                _string();
                _skipSpace();
                _expect(':');
                _skipSpace();
            }
            _value(depth);
            ++count;
            _skipSpace();
            if (_p != _end && *_p == close) break;
            // After a comma the loop demands another member or element, so [1,] and {"a":1,} are
            // refused.
            _expect(',');
        }
        ++_p;
        Token &token = _tape._tokens[at];
        token.count = count;
        token.next = quint32(_tape._tokens.size());
    }

    void _string() {
        ++_p;
        // Plain ASCII without escapes, the usual case, stays where it is.
        const char *start = _p;
        while (_p != _end && *_p != '"' && *_p != '\\' && quint8(*_p) >= 0x20 && quint8(*_p) < 0x80)
            ++_p;
        if (_p != _end && *_p == '"') {
            Token &token = _push(Kind::String);
            token.text = {quint32(start - _begin), quint32(_p - start)};
            ++_p;
            return;
        }
        QByteArray &decoded = _tape._decoded;
        const qsizetype offset = decoded.size();
        decoded.append(start, _p - start);
        for (;;) {
            if (_p == _end) throw NotRead();
            const auto c = quint8(*_p);
            if (c == '"') break;
            if (c == '\\') {
                ++_p;
                _escape(decoded);
            } else if (c < 0x20) {
                throw NotRead();
            } else if (c < 0x80) {
                decoded.append(char(c));
                ++_p;
            } else {
                const int length = utf8SequenceLength(_p, _end);
                if (length == 0) throw NotRead();
                decoded.append(_p, length);
                _p += length;
            }
        }
        ++_p;
        Token &token = _push(Kind::String);
        token.inText = false;
        token.text = {quint32(offset), quint32(decoded.size() - offset)};
    }

    int _hex4() {
        if (_end - _p < 4) throw NotRead();
        const int code = hexQuad(_p);
        if (code < 0) throw NotRead();
        _p += 4;
        return code;
    }

    void _escape(QByteArray &out) {
        if (_p == _end) throw NotRead();
        const char c = *_p++;
        const char *plain = std::strchr("\"\\/", c);
        // strchr also finds the terminating zero, so a zero byte after the backslash has to be
        // excluded separately.
        if (c != 0 && plain) {
            out.append(c);
            return;
        }
        static constexpr char kNames[] = "bfnrt";
        static constexpr char kValues[] = "\b\f\n\r\t";
        if (const char *named = c ? std::strchr(kNames, c) : nullptr) {
            out.append(kValues[named - kNames]);
            return;
        }
        if (c != 'u') throw NotRead();
        char32_t code = char32_t(_hex4());
        if (code >= 0xDC00 && code <= 0xDFFF) throw NotRead();
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') throw NotRead();
            _p += 2;
            const char32_t low = char32_t(_hex4());
            if (low < 0xDC00 || low > 0xDFFF) throw NotRead();
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
    }

    bool _digits() {
        const char *start = _p;
        while (_p != _end && *_p >= '0' && *_p <= '9')
            ++_p;
        return _p != start;
    }

    // Characters that start no other value land here too and are refused for want of a digit.
    void _number() {
        const char *start = _p;
        if (_p != _end && *_p == '-') ++_p;
        if (_p != _end && *_p == '0') {
            ++_p;
            if (_p != _end && *_p >= '0' && *_p <= '9') throw NotRead();
        } else if (!_digits()) {
            throw NotRead();
        }
        bool integral = true;
        if (_p != _end && *_p == '.') {
            ++_p;
            integral = false;
            if (!_digits()) throw NotRead();
        }
        if (_p != _end && (*_p == 'e' || *_p == 'E')) {
            ++_p;
            integral = false;
            if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
            if (!_digits()) throw NotRead();
        }
        if (integral) {
            qint64 value = 0;
            // A whole number outside the 64-bit range fails here and falls through to a double, as
            // 9223372036854775808 does. 5.0 and 5e0 skip this branch and stay doubles although
            // their value is whole.
            if (std::from_chars(start, _p, value).ec == std::errc()) {
                _push(Kind::Integer).integer = value;
                return;
            }
        }
        // strtod_l with the C locale: the process locale may use a decimal comma.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        const std::string text(start, _p);
        const double value = strtod_l(text.c_str(), nullptr, cLocale);
        // 1e999 overflows to infinity and is refused, while 1e-999 underflows to zero and is kept.
        if (std::isinf(value)) throw NotRead();
        _push(Kind::Double).real = value;
    }
};

std::optional<Tape> Tape::read(const QByteArray &text) {
    try {
        // The constructor can throw NotRead as well, so it has to run inside the try.
        return TapeReader(text).document();
    } catch (const NotRead &) {
        return std::nullopt;
    }
}

QString ValueView::toString() const {
    if (!isString()) return QString();
    const Tape::Token &token = _token();
    return QString::fromUtf8(_tape->bytes(token), qsizetype(token.text.length));
}

ObjectView ValueView::toMap() const {
    return isMap() ? ObjectView(_tape, _index) : ObjectView();
}

ArrayView ValueView::toArray() const {
    return isArray() ? ArrayView(_tape, _index) : ArrayView();
}

// Walks the members in order: at is a name, at + 1 its value, and that value's next is the
// following name, however deep the value nests. The scan does not stop at a match, so the last of
// repeated names wins: {"a":1,"a":2} gives 2. Without a tape or a match the result is a default
// ValueView.
ValueView ObjectView::value(QLatin1String name) const {
    if (!_tape) return {};
    const auto &tokens = _tape->tokens();
    const Tape::Token &object = tokens[_index];
    ValueView found;
    quint32 at = _index + 1;
    for (quint32 member = 0; member < object.count; ++member) {
        const Tape::Token &key = tokens[at];
        if (key.text.length == quint32(name.size()) &&
            std::memcmp(_tape->bytes(key), name.data(), size_t(name.size())) == 0)
            found = ValueView(_tape, at + 1);
        at = tokens[at + 1].next;
    }
    return found;
}

} // namespace orvo::json
