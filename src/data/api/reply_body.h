#pragma once

#include "data/api/api_request.h"
#include "data/models/json_tape.h"
#include "data/models/json_value.h"

#include <QString>

#include <optional>

namespace orvo {

// The reply's body as a value: parsed JSON when the server labels it JSON and it parses, its text
// otherwise (a mislabelled or broken JSON body included), and null when it is empty.
JsonValue decodeBody(const ApiReply &reply);

// The body read in place, when the server labels it JSON and it reads as decodeBody would read
// it; nothing otherwise (an empty, broken or unlabelled body).
std::optional<json::Tape> readInPlace(const ApiReply &reply);

// The explanation an error reply gives: `detail`, else `message`, when it is a text. When neither
// is a text but one holds a list of validation errors (objects with `msg`, or texts), their
// messages joined with "; ". Otherwise "Request failed with status <status>".
QString errorTextOf(const JsonObject &body, int status);

} // namespace orvo
