#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <optional>
#include <vector>

namespace orvo::json {

class ObjectView;
class ArrayView;

// A parsed document as one flat run of tokens over the text it was read from, for reading
// records in place: strings stay where they are in the text until a record asks for one, and
// nothing is built for members no record reads. Numbers follow json::parse: without fraction or
// exponent and within 64 bits an integer, otherwise a real.
class Tape {
public:
    struct Token {
        enum class Kind : quint8 { Null, False, True, Integer, Double, String, Array, Object };
        Kind kind = Kind::Null;
        // A string's bytes lie in the text itself, or, when it held escapes, in the decoded copy.
        bool inText = true;
        // Arrays: elements; objects: members (each a name token, then its value).
        quint32 count = 0;
        // The token after this value and everything inside it.
        quint32 next = 0;
        struct Span {
            quint32 offset;
            quint32 length;
        };
        union {
            qint64 integer = 0;
            double real;
            Span text;
        };
    };

    // The document, or nothing for text that is not strict JSON or that json::parse would refuse
    // (nesting deeper than 256 levels, a number out of range, invalid UTF-8). Repeated member names
    // are kept; a look-up finds the last one, as json::parse keeps it.
    static std::optional<Tape> read(const QByteArray &text);

    const std::vector<Token> &tokens() const { return _tokens; }
    // A string token's bytes, UTF-8.
    const char *bytes(const Token &token) const {
        return (token.inText ? _text.constData() : _decoded.constData()) + token.text.offset;
    }

private:
    QByteArray _text;
    QByteArray _decoded;
    std::vector<Token> _tokens;

    friend class TapeReader;
};

// One value of a tape, or an absent member. Asked the way QCborValue is asked, so that the same
// member rules read both.
class ValueView {
public:
    ValueView() = default;
    ValueView(const Tape *tape, quint32 index)
        : _tape(tape)
        , _index(index) {}

    bool isUndefined() const { return !_tape; }
    bool isNull() const { return _is(Kind::Null); }
    bool isBool() const { return _is(Kind::False) || _is(Kind::True); }
    bool isInteger() const { return _is(Kind::Integer); }
    bool isDouble() const { return _is(Kind::Double); }
    bool isString() const { return _is(Kind::String); }
    bool isMap() const { return _is(Kind::Object); }
    bool isArray() const { return _is(Kind::Array); }

    bool toBool() const { return _is(Kind::True); }
    qint64 toInteger() const { return isInteger() ? _token().integer : 0; }
    double toDouble() const { return isDouble() ? _token().real : 0; }
    QString toString() const;
    ObjectView toMap() const;
    ArrayView toArray() const;

private:
    using Kind = Tape::Token::Kind;
    const Tape *_tape = nullptr;
    quint32 _index = 0;

    const Tape::Token &_token() const { return _tape->tokens()[_index]; }
    bool _is(Kind kind) const { return _tape && _token().kind == kind; }
};

// An object of a tape: an empty one when made from anything else.
class ObjectView {
public:
    ObjectView() = default;
    ObjectView(const Tape *tape, quint32 index)
        : _tape(tape)
        , _index(index) {}

    // The member's value, the last of that name; undefined when there is none.
    ValueView value(QLatin1String name) const;

private:
    const Tape *_tape = nullptr;
    quint32 _index = 0;
};

// An array of a tape, walked element by element.
class ArrayView {
public:
    class Iterator {
    public:
        Iterator(const Tape *tape, quint32 index)
            : _tape(tape)
            , _index(index) {}
        ValueView operator*() const { return {_tape, _index}; }
        Iterator &operator++() {
            _index = _tape->tokens()[_index].next;
            return *this;
        }
        bool operator==(const Iterator &other) const { return _index == other._index; }

    private:
        const Tape *_tape;
        quint32 _index;
    };

    ArrayView() = default;
    ArrayView(const Tape *tape, quint32 index)
        : _tape(tape)
        , _index(index) {}

    Iterator begin() const { return {_tape, _tape ? _index + 1 : 0}; }
    Iterator end() const { return {_tape, _tape ? _tape->tokens()[_index].next : 0}; }

private:
    const Tape *_tape = nullptr;
    quint32 _index = 0;
};

// The document's top value.
inline ValueView rootOf(const Tape &tape) {
    return {&tape, 0};
}

} // namespace orvo::json
