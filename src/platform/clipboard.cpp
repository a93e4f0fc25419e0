/*
 * Holds one process-wide clipboard object, system-backed and created on first use; installing
 * another destroys the previous one, so a reference from instance() must not be kept across
 * install().
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace orvo {
namespace {

std::unique_ptr<Clipboard> &current() {
    static std::unique_ptr<Clipboard> clipboard = std::make_unique<SystemClipboard>();
    return clipboard;
}

} // namespace

Clipboard &Clipboard::instance() {
    return *current();
}

void Clipboard::install(std::unique_ptr<Clipboard> clipboard) {
    current() = std::move(clipboard);
}

void SystemClipboard::setText(const QString &text) {
    QGuiApplication::clipboard()->setText(text);
}

} // namespace orvo
