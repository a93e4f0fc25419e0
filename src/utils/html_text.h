#pragma once

#include <QString>

namespace orvo {

// Order results (unlock codes and the like) arrive as small HTML fragments. These two turn one
// into plain text without a renderer.

// One line for a list preview: line-break tags become spaces, other tags go, the four common
// entities are decoded and every run of white space shrinks to one space.
QString flattenHtml(const QString &html);

// The text written into a file export: as the list preview, except that line-break tags and
// the text's own line breaks stay line breaks ("\n"); white space shrinks within each line, each
// line is trimmed and blank lines at either end go.
QString flattenHtmlKeepingLines(const QString &html);

// The text put on the clipboard: every tag goes without leaving a space (so "1234<br>5678"
// copies as one code), the four entities are decoded and only the ends are trimmed.
QString cleanHtmlForCopy(const QString &html);

} // namespace orvo
