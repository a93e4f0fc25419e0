#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace orvo {

// A Material Icons glyph as a QIcon that is drawn afresh at whatever size and device pixel ratio
// it is asked for, so it stays sharp at every display scale.
QIcon glyphIcon(const QString &name, const QColor &color);

} // namespace orvo
