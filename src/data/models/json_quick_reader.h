#pragma once

#include <QByteArray>

#include <optional>

namespace orvo::json {

// The common case of json::parse: a well-formed document without repeated member names is read
// into a tape and written out as its CBOR encoding, with no tree in between. Anything else (a
// syntax error, a repeated name, deep nesting, a number out of range) answers nothing, and the
// careful reader, which resolves repeated names and words the errors, reads the text again.
std::optional<QByteArray> quickCbor(const QByteArray &text);

} // namespace orvo::json
