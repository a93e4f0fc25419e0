#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <type_traits>
#include <utility>

namespace orvo {

// Thrown out of an awaited call whose owner was destroyed while it waited. Deliberately not a
// std::exception, so no handler written for a failed call catches it; runDetached ends the work
// quietly when it arrives.
struct OwnerGone {};

// Awaits `task` for `owner`: its value or its failure when the owner is still there afterwards,
// OwnerGone otherwise. Code after `co_await guarded(this, …)` may touch its object without a
// check of its own. A task started by a destructor (an aborted request) resumes while the object
// is being destroyed; the object's QPointer is still set then, which is why owners abort their
// requests as cancellations their handlers ignore.
template <typename T> QCoro::Task<T> guarded(const QObject *owner, QCoro::Task<T> task) {
    const QPointer<const QObject> guard(owner);
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            if (!guard) throw OwnerGone{};
        } else {
            T value = co_await std::move(task);
            if (!guard) throw OwnerGone{};
            co_return value;
        }
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        if (!guard) throw OwnerGone{};
        throw;
    }
}

// The one way to start work nobody waits for. A failure nobody foresaw ends it quietly instead of
// escaping the event loop (the client keeps no log), and so does an owner that went away.
void runDetached(QCoro::Task<> task);

} // namespace orvo
