// What the shell does when the page's web process ends (a crash, the memory
// limit, a kill): the page is reloaded, which brings the program back with its
// state in the database. A web process that ends again soon after would only loop
// (a page that crashes its process on load), so then the program gives up.
#pragma once

#include <chrono>
#include <optional>

namespace tarnwell::shell {

class WebProcessRestarts {
public:
    using Clock = std::chrono::steady_clock;
    // Two terminations closer together than this end the program.
    static constexpr Clock::duration kCrashLoopWindow = std::chrono::seconds(10);

    // Records a termination at `now`: true when the page should be reloaded,
    // false when the previous one lies less than kCrashLoopWindow back.
    bool reload_after(Clock::time_point now) {
        const bool looping = last_ && now - *last_ < kCrashLoopWindow;
        last_ = now;
        return !looping;
    }

private:
    std::optional<Clock::time_point> last_;
};

}  // namespace tarnwell::shell
