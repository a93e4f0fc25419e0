#pragma once

#include "data/models/json_value.h"

#include <QString>

#include <initializer_list>
#include <optional>

namespace orvo {

// The text form of the first of `keys` the deposit's details hold (a null counts as missing), or
// "" when none. Numbers read as the server wrote them: 25 stays "25", 25.0 stays "25.0".
QString metadataText(const std::optional<JsonObject> &metadata,
                     std::initializer_list<const char *> keys);

} // namespace orvo
