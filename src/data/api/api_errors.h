#pragma once

#include "utils/translate_fn.h"

#include <QHash>
#include <QString>

#include <optional>

namespace orvo {

class ApiException;

// The one short, translated message shown for a failed call. `overrides` maps a status to the
// text a caller wants for it instead. The server's own text is not shown here.
QString errorMessageFor(const ApiException &exception, const TranslateFn &t,
                        const std::optional<QHash<int, QString>> &overrides = std::nullopt);

} // namespace orvo
