#pragma once

#include "data/api/api_errors.h"
#include "utils/guarded_task.h"

#include <QCoroTask>

#include <exception>
#include <optional>
#include <utility>

class QLineEdit;
class QWidget;

namespace orvo {

class SavedCopy;
class SavedDataNotice;

// The root state's translation for flows that outlive a screen: after the screen is gone the
// fallback text is used.
TranslateFn translatorOf(const QWidget *widget);

// Ctrl+F in the screen's window puts the cursor in the screen's search field, while the screen
// is the one shown.
void addFindShortcut(QWidget *screen, QLineEdit *field);

// The notice over a screen's saved data, in the current language and its time format; hidden
// while the screen shows live data.
void showSavedCopy(SavedDataNotice *notice, const SavedCopy &copy);

// A request whose failure only means "nothing to show".
template <typename T> QCoro::Task<std::optional<T>> orNothing(QCoro::Task<T> task) {
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// Two requests already on their way, each awaited even when the other failed, so that neither
// outlives the load unobserved.
template <typename A, typename B>
QCoro::Task<std::pair<std::optional<A>, std::optional<B>>> bothOrNothing(QCoro::Task<A> first,
                                                                         QCoro::Task<B> second) {
    std::optional<A> a = co_await orNothing(std::move(first));
    std::optional<B> b = co_await orNothing(std::move(second));
    co_return std::pair{std::move(a), std::move(b)};
}

} // namespace orvo
