/*
 * Tracks a saved view: take starts it as Updating, loadFailed and reloading switch it to Offline
 * and back, and replaceByLive ends it.
 */
#include "utils/saved_copy.h"

namespace orvo {

bool SavedCopy::take(const QDateTime &savedAt) {
    if (_live || !savedAt.isValid()) return false;
    if (!_savedAt.isValid() || savedAt < _savedAt) _savedAt = savedAt;
    _state = State::Updating;
    return true;
}

void SavedCopy::replaceByLive() {
    _live = true;
    _state = State::None;
    _savedAt = QDateTime();
}

void SavedCopy::loadFailed() {
    // With no copy on show, a failed load changes nothing.
    if (_state == State::Updating) _state = State::Offline;
}

bool SavedCopy::reloading() {
    if (_state != State::Offline) return false;
    _state = State::Updating;
    return true;
}

} // namespace orvo
