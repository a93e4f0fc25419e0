#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace orvo::json {

// The length of the UTF-8 sequence at p, or 0 when it is not one of the well-formed forms (an
// overlong encoding, a surrogate, anything above U+10FFFF, or cut off by end).
inline int utf8SequenceLength(const char *p, const char *end) {
    const auto lead = quint8(*p);
    int length = 0;
    quint8 low = 0x80;
    quint8 high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (end - p < length) return 0;
    for (int i = 1; i < length; ++i) {
        const auto c = quint8(p[i]);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

// Appends one code point, encoded as UTF-8.
inline void appendUtf8(QByteArray &out, char32_t code) {
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

// The value of the four hex digits of a \u escape at p (the caller has checked there are four), or
// -1 when one of them is not a hex digit.
inline int hexQuad(const char *p) {
    int code = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        code <<= 4;
        if (c >= '0' && c <= '9')
            code |= c - '0';
        else if (c >= 'a' && c <= 'f')
            code |= c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            code |= c - 'A' + 10;
        else
            return -1;
    }
    return code;
}

} // namespace orvo::json
