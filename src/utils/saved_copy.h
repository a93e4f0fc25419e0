#pragma once

#include <QDateTime>

namespace orvo {

// Whether a screen shows a copy saved in an earlier session instead of live data: while its live
// load is under way ("updating"), after that load failed ("offline"), or not at all. The live
// reply always wins: once it was applied, a saved copy is never taken again, so a late read of
// the saved data is dropped.
class SavedCopy {
public:
    enum class State { None, Updating, Offline };

    // Takes a view saved at `savedAt`, unless live data were applied already: then it answers
    // false and the caller drops the view. With several views the oldest time is the one shown.
    bool take(const QDateTime &savedAt);
    // The live reply was applied: the copy is gone for good.
    void replaceByLive();
    // The live load failed: a copy on show stays, now marked offline.
    void loadFailed();
    // A new live load started: an offline copy is updating again. Answers whether that changed
    // the state.
    bool reloading();

    State state() const { return _state; }
    bool isShown() const { return _state != State::None; }
    const QDateTime &savedAt() const { return _savedAt; }

private:
    State _state = State::None;
    bool _live = false;
    QDateTime _savedAt;
};

} // namespace orvo
