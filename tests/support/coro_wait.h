#pragma once

#include <QCoroTask>
#include <QtTest/QTest>

#include <exception>
#include <optional>
#include <type_traits>

namespace orvo::test {

// Runs a task to completion inside the test's event loop and hands back its result, rethrowing
// whatever the task threw. Tests only: product code never spins a nested loop.
template <typename T> T await(QCoro::Task<T> task, int timeoutMs = 10000) {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    std::exception_ptr error;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result = true;
            } else {
                result.emplace(co_await std::move(task));
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = runner();
    if (!QTest::qWaitFor([&] { return done; }, timeoutMs))
        throw std::runtime_error("task did not finish in time");
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

} // namespace orvo::test
