#pragma once

#include <QByteArray>

namespace orvo {

// True when the bytes start like a JPEG, PNG, GIF or WebP file. A file's name says nothing about
// what it holds, so receipts are judged by their first bytes before anything is sent.
bool isReceiptImage(const QByteArray &content);

} // namespace orvo
