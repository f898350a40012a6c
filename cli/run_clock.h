#pragma once

#include <QDeadlineTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace kolvane {

// The one time limit of a kolvanectl run, counted from its start: each wait
// (on the keyring, on each router session) gets what is left of it, so that a
// timer's run never outlasts it, however its time is spent.
class RunClock {
public:
    using Milliseconds = std::chrono::milliseconds;

    explicit RunClock(int limitSeconds)
        : limitSeconds_(limitSeconds), deadline_(std::chrono::seconds(limitSeconds)) {}

    bool expired() const { return deadline_.hasExpired(); }
    Milliseconds left() const {
        return std::max(Milliseconds(0), std::chrono::duration_cast<Milliseconds>(
                                             deadline_.remainingTimeAsDuration()));
    }

    // The keyring may take half of the limit: a keyring that never answers
    // still leaves time for the prompt and the router.
    Milliseconds keyringWait() const {
        return std::min(left(), Milliseconds(std::chrono::seconds(limitSeconds_)) / 2);
    }

    // Runs ask, which waits for a person typing at the terminal: that time
    // is theirs, not the keyring's or the router's, and is not counted.
    template <class F> auto withoutCounting(F&& ask) {
        const Milliseconds kept = left();
        auto answer = std::forward<F>(ask)();
        deadline_.setRemainingTime(kept);
        return answer;
    }

private:
    int limitSeconds_;
    QDeadlineTimer deadline_;
};

} // namespace kolvane
