/*
 * Converts JSON text to Qt's CBOR values and back. Reading tries quickCbor first; when that
 * returns nothing, Parser reads the same text again into a tree of Nodes, which encode turns into
 * CBOR, so both routes end in the one fromCbor call in parse. Syntax errors leave as
 * MalformedReply with the offset reached. Parser's methods share a single cursor and hand over to
 * one another by leaving it just past what they read. Writing recurses through the value and
 * appends to one byte array passed down by reference.
 */
#include "data/models/json_value.h"

#include "data/models/json_quick_reader.h"
#include "data/models/utf8_sequence.h"
#include "utils/number_text.h"

#include <QCborStreamWriter>
#include <QHash>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace orvo::json {
namespace {

// Reading recurses once per level, so this also bounds the stack used by the parser and by encode.
// The outermost container is level 1: 256 nested arrays are read, the 257th fails.
constexpr int kMaxDepth = 256;

// The careful reader, for what the quick one gives up on (repeated names, and the errors it
// words). The parsed document before it becomes a QCborValue. QCborMap finds a key by a linear
// scan, so inserting member by member costs quadratic time on a large object; the document is
// therefore gathered here (duplicates resolved through a hash) and handed to Qt as one CBOR
// encoding, which Qt decodes in a single linear pass.
struct Node {
    enum class Kind : quint8 { Null, False, True, Integer, Double, String, Array, Object };
    Kind kind = Kind::Null;
    // Only kind tells which member is live: integer for Integer, real for Double. The other kinds
    // don't use the union.
    union {
        qint64 integer = 0;
        double real;
    };
    // Set for String nodes only, member names included, with escapes already resolved.
    QString text;
    // An object's children alternate: member name (a String node), then its value.
    std::vector<Node> children;
};

// A recursive descent parser that doesn't own the bytes it walks: the QByteArray must outlive it.
// The cursor is never rewound, so one parser reads one document.
class Parser {
public:
    explicit Parser(const QByteArray &text)
        : _p(text.constData())
        , _end(text.constData() + text.size())
        , _begin(text.constData()) {}

    // Space is skipped on both sides of the value, so a trailing newline is fine, while "1 2"
    // fails at offset 2, where the cursor is not at the end.
    Node document() {
        _skipSpace();
        Node root = _value(0);
        _skipSpace();
        if (_p != _end) _fail("unexpected text after the value");
        return root;
    }

private:
    // The next unread byte. It may equal _end, so each read through it needs that test first.
    const char *_p;
    const char *_end;
    const char *_begin;

    // Reports where the cursor stands, which can be inside a token: "trux" fails at offset 3,
    // after t, r and u were consumed. Being noreturn, it lets callers go on without a return value
    // of their own.
    [[noreturn]] void _fail(const char *what) const {
        throw MalformedReply(QStringLiteral("Malformed JSON: %1 at offset %2")
                                 .arg(QLatin1String(what))
                                 .arg(_p - _begin)
                                 .toStdString());
    }

    void _skipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\t' || *_p == '\n' || *_p == '\r'))
            ++_p;
    }

    // Moves the cursor only on a match, so a failed try costs nothing and alternatives can be
    // chained, as for 'e' and 'E'.
    bool _consume(char c) {
        if (_p != _end && *_p == c) {
            ++_p;
            return true;
        }
        return false;
    }

    // Doesn't look at what follows the word. "truex" passes here and is refused by the caller,
    // which finds x where a separator, a closing bracket or the end must be.
    void _literal(const char *word) {
        for (const char *w = word; *w; ++w) {
            if (!_consume(*w)) _fail("invalid literal");
        }
    }

    // Chooses by the first byte; callers skip space beforehand. depth is the number of containers
    // already open around this value, so only arrays and objects raise it.
    Node _value(int depth) {
        if (_p == _end) _fail("unexpected end of text");
        Node node;
        switch (*_p) {
        case '{':
            return _object(depth + 1);
        case '[':
            return _array(depth + 1);
        case '"':
            node.kind = Node::Kind::String;
            node.text = _string();
            return node;
        case 't':
            _literal("true");
            node.kind = Node::Kind::True;
            return node;
        case 'f':
            _literal("false");
            node.kind = Node::Kind::False;
            return node;
        case 'n':
            _literal("null");
            return node;
        default:
            // Any other byte is tried as a number, which also words the error for stray
            // characters.
            return _number();
        }
    }

    Node _array(int depth) {
        if (depth > kMaxDepth) _fail("nesting too deep");
        ++_p;
        Node node;
        node.kind = Node::Kind::Array;
        _skipSpace();
        // An empty array is accepted only here, before the loop. After a comma a value must
        // follow, so "[1,]" reaches _number with ']' and fails.
        if (_consume(']')) return node;
        for (;;) {
            _skipSpace();
            node.children.push_back(_value(depth));
            _skipSpace();
            if (_consume(']')) return node;
            if (!_consume(',')) _fail("expected ',' or ']'");
        }
    }

    Node _object(int depth) {
        if (depth > kMaxDepth) _fail("nesting too deep");
        ++_p;
        Node node;
        node.kind = Node::Kind::Object;
        // Maps a member name to the position of its value, not of its name, in node.children.
        QHash<QString, size_t> index;
        _skipSpace();
        if (_consume('}')) return node;
        for (;;) {
            _skipSpace();
            if (_p == _end || *_p != '"') _fail("expected a member name");
            Node key;
            key.kind = Node::Kind::String;
            key.text = _string();
            _skipSpace();
            if (!_consume(':')) _fail("expected ':'");
            _skipSpace();
            Node value = _value(depth);
            // A repeated name replaces the earlier value but keeps the earlier place. With
            // {"a":1,"b":2,"a":3} the index holds a at 1 and b at 3; the second a overwrites
            // children[1], giving a:3, b:2.
            const auto found = index.constFind(key.text);
            if (found != index.cend()) {
                node.children[*found] = std::move(value);
            } else {
                // The name will land at size() and its value one further, so the position is taken
                // before the two pushes. The insert also has to precede the move that empties key.
                index.insert(key.text, node.children.size() + 1);
                node.children.push_back(std::move(key));
                node.children.push_back(std::move(value));
            }
            _skipSpace();
            if (_consume('}')) return node;
            if (!_consume(',')) _fail("expected ',' or '}'");
        }
    }

    int _hex4() {
        // hexQuad gets only a pointer and can't see the end of the text, so four bytes must be
        // known to exist first.
        if (_end - _p < 4) _fail("truncated \\u escape");
        const int code = hexQuad(_p);
        if (code < 0) _fail("invalid \\u escape");
        _p += 4;
        return code;
    }

    // Entered with the cursor just past the backslash. Appends the decoded character as UTF-8,
    // like the unescaped bytes around it.
    void _escape(QByteArray &out) {
        if (_p == _end) _fail("truncated escape");
        const char c = *_p++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out.append(c);
            return;
        case 'b':
            out.append('\b');
            return;
        case 'f':
            out.append('\f');
            return;
        case 'n':
            out.append('\n');
            return;
        case 'r':
            out.append('\r');
            return;
        case 't':
            out.append('\t');
            return;
        case 'u':
            break;
        default:
            _fail("invalid escape");
        }
        char32_t code = char32_t(_hex4());
        // A low surrogate is valid only as the second half of a pair, and that half is consumed
        // below together with its high one.
        if (code >= 0xDC00 && code <= 0xDFFF) _fail("unpaired surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (!_consume('\\') || !_consume('u')) _fail("unpaired surrogate");
            const char32_t low = char32_t(_hex4());
            if (low < 0xDC00 || low > 0xDFFF) _fail("unpaired surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
    }

    // Copies one UTF-8 sequence, accepting only the well-formed forms.
    void _utf8Sequence(QByteArray &out) {
        const int length = utf8SequenceLength(_p, _end);
        // Refused here because QString::fromUtf8 would otherwise put replacement characters in
        // place of the bad bytes without reporting anything.
        if (length == 0) _fail("invalid UTF-8");
        out.append(_p, length);
        _p += length;
    }

    // Entered on the opening quote. Collects UTF-8 bytes and converts them once, at the closing
    // quote.
    QString _string() {
        ++_p;
        QByteArray out;
        for (;;) {
            if (_p == _end) _fail("unterminated string");
            // Where char is signed, bytes from 0x80 up are negative and would pass for control
            // characters in the comparison with 0x20.
            const auto c = quint8(*_p);
            if (c == '"') {
                ++_p;
                return QString::fromUtf8(out);
            }
            if (c == '\\') {
                ++_p;
                _escape(out);
            } else if (c < 0x20) {
                _fail("control character in string");
            } else if (c < 0x80) {
                out.append(char(c));
                ++_p;
            } else {
                _utf8Sequence(out);
            }
        }
    }

    bool _digits() {
        const char *start = _p;
        while (_p != _end && *_p >= '0' && *_p <= '9')
            ++_p;
        return _p != start;
    }

    // Checks the grammar first, moving the cursor to the end of the number, then converts the
    // bytes between start and the cursor. The conversion functions therefore never decide what
    // counts as a number.
    Node _number() {
        const char *start = _p;
        _consume('-');
        if (_consume('0')) {
            if (_p != _end && *_p >= '0' && *_p <= '9') _fail("leading zero");
        } else if (!_digits()) {
            _fail("invalid value");
        }
        bool integral = true;
        if (_consume('.')) {
            integral = false;
            if (!_digits()) _fail("expected digits after '.'");
        }
        if (_consume('e') || _consume('E')) {
            integral = false;
            // Takes at most one sign: '-' is tried only when there was no '+', so "1e+-5" fails
            // for want of digits.
            if (!_consume('+')) _consume('-');
            if (!_digits()) _fail("expected exponent digits");
        }
        Node node;
        if (integral) {
            // An integer beyond qint64 is not an error but falls through to Double:
            // 9223372036854775807 stays an Integer, 9223372036854775808 does not.
            const auto result = std::from_chars(start, _p, node.integer);
            if (result.ec == std::errc()) {
                node.kind = Node::Kind::Integer;
                return node;
            }
        }
        node.kind = Node::Kind::Double;
        node.real = _toDouble(start, _p);
        return node;
    }

    double _toDouble(const char *start, const char *stop) {
        // strtod_l with the C locale: the process locale may use a decimal comma.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        // strtod_l reads up to a terminator, so it gets a copy that ends exactly at stop.
        const std::string text(start, stop);
        const double value = strtod_l(text.c_str(), nullptr, cLocale);
        // Only overflow is refused, such as 1e400. A number too small for a double is accepted as
        // whatever strtod_l rounds it to.
        if (std::isinf(value)) _fail("number out of range");
        return value;
    }
};

// Containers announce their length before their contents, so exactly that many items must follow
// before the matching end call.
void encode(QCborStreamWriter &writer, const Node &node) {
    switch (node.kind) {
    case Node::Kind::Null:
        writer.append(nullptr);
        return;
    case Node::Kind::False:
        writer.append(false);
        return;
    case Node::Kind::True:
        writer.append(true);
        return;
    case Node::Kind::Integer:
        writer.append(node.integer);
        return;
    case Node::Kind::Double:
        writer.append(node.real);
        return;
    case Node::Kind::String:
        writer.append(node.text);
        return;
    case Node::Kind::Array:
        writer.startArray(quint64(node.children.size()));
        for (const Node &child : node.children)
            encode(writer, child);
        writer.endArray();
        return;
    case Node::Kind::Object:
        // Each member takes two nodes, so four children make a map of length 2. Their name, value
        // order is already the order CBOR wants.
        writer.startMap(quint64(node.children.size() / 2));
        for (const Node &child : node.children)
            encode(writer, child);
        writer.endMap();
        return;
    }
}

void writeString(QByteArray &out, const QString &text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.append('"');
    for (const char c : text.toUtf8()) {
        const auto u = quint8(c);
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (u < 0x20) {
                out.append("\\u00");
                out.append(kHex[u >> 4]);
                out.append(kHex[u & 0xF]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

// The suffix is skipped for text with an exponent, since 1e+21.0 would not be a JSON number.
void writeDouble(QByteArray &out, double value) {
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    const QByteArray text = shortestNumberText(value);
    out.append(text);
    // A real stays a real on the wire: 25.0, never 25.
    if (!text.contains('.') && !text.contains('e')) out.append(".0");
}

void writeValue(QByteArray &out, const JsonValue &value) {
    switch (value.type()) {
    case QCborValue::Integer:
        out.append(QByteArray::number(value.toInteger()));
        return;
    case QCborValue::Double:
        writeDouble(out, value.toDouble());
        return;
    case QCborValue::String:
        writeString(out, value.toString());
        return;
    case QCborValue::True:
        out.append("true");
        return;
    case QCborValue::False:
        out.append("false");
        return;
    case QCborValue::Array: {
        out.append('[');
        bool first = true;
        for (const JsonValue &item : value.toArray()) {
            if (!first) out.append(',');
            first = false;
            writeValue(out, item);
        }
        out.append(']');
        return;
    }
    case QCborValue::Map: {
        out.append('{');
        bool first = true;
        // Held in a local because begin and end must come from the same map, and each toMap() call
        // returns a separate object.
        const JsonObject map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (!first) out.append(',');
            first = false;
            const JsonValue key = it.key();
            // CBOR allows keys of any type, JSON only strings. Another key is written as JSON and
            // then quoted: the integer 5 becomes "5".
            writeString(out, key.isString() ? key.toString() : QString::fromUtf8(write(key)));
            out.append(':');
            writeValue(out, it.value());
        }
        out.append('}');
        return;
    }
    // A plain Null lands here too, along with the types JSON has no form for.
    default:
        out.append("null");
        return;
    }
}

} // namespace

JsonValue parse(const QByteArray &text) {
    std::optional<QByteArray> cbor = quickCbor(text);
    // No result from the quick reader doesn't yet mean bad text. Parser decides that, by throwing
    // or by finishing the document.
    if (!cbor) {
        const Node root = Parser(text).document();
        // The writer below keeps a pointer to this byte array, so it has to exist first.
        cbor.emplace();
        QCborStreamWriter writer(&*cbor);
        encode(writer, root);
    }
    QCborParserError error;
    JsonValue value = QCborValue::fromCbor(*cbor, &error);
    if (error.error != QCborError::NoError)
        throw MalformedReply("Malformed JSON: the document could not be stored");
    return value;
}

QByteArray write(const JsonValue &value) {
    QByteArray out;
    writeValue(out, value);
    return out;
}

// Strings skip write, which would put quotes round them; as a result the string "5" and the
// integer 5 give the same text.
QString textOf(const JsonValue &value) {
    return value.isString() ? value.toString() : QString::fromUtf8(write(value));
}

} // namespace orvo::json
