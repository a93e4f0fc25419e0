#include "screens/deposit/instructions/receipt_file.h"

#include "utils/image_sniff.h"

#include <QFile>
#include <QFileInfo>

namespace orvo {

Receipt readReceipt(const PickedFile &file) {
    const QFileInfo info(file.path);
    if (!info.exists() || !info.isFile()) return {ReceiptProblem::Unreadable, {}};
    if (info.size() > kMaxReceiptBytes) return {ReceiptProblem::TooLarge, {}};
    QFile content(file.path);
    if (!content.open(QIODevice::ReadOnly)) return {ReceiptProblem::Unreadable, {}};
    // Read one byte past the limit: a file that grew since it was measured is still refused.
    QByteArray bytes = content.read(kMaxReceiptBytes + 1);
    if (content.error() != QFileDevice::NoError) return {ReceiptProblem::Unreadable, {}};
    if (bytes.size() > kMaxReceiptBytes) return {ReceiptProblem::TooLarge, {}};
    if (!isReceiptImage(bytes)) return {ReceiptProblem::NotAnImage, {}};
    return {ReceiptProblem::None, std::move(bytes)};
}

} // namespace orvo
