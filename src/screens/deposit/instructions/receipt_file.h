#pragma once

#include "platform/file_picker.h"

#include <QByteArray>

namespace orvo {

// The largest receipt accepted: 10 MiB, a file of exactly this size included.
inline constexpr qint64 kMaxReceiptBytes = 10LL * 1024 * 1024;

enum class ReceiptProblem { None, Unreadable, TooLarge, NotAnImage };

struct Receipt {
    ReceiptProblem problem = ReceiptProblem::None;
    QByteArray bytes; // only when there is no problem
};

// Reads a chosen receipt: its size is checked on disk before anything is loaded, so a huge file
// never reaches memory, and the content must be a JPEG, PNG, GIF or WebP image.
Receipt readReceipt(const PickedFile &file);

} // namespace orvo
