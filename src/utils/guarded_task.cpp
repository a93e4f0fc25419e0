#include "utils/guarded_task.h"

#include <exception>

namespace orvo {

void runDetached(QCoro::Task<> task) {
    [](QCoro::Task<> running) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (const OwnerGone &) {
            // The owner is gone; there is nobody left to tell.
        } catch (const std::exception &) {
            // Deliberately silent: the owner has already shown what it could.
        }
    }(std::move(task));
}

} // namespace orvo
