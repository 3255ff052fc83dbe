// The command executor's worker: it sleeps until a task is queued and runs the
// tasks one by one, never holding its lock while a task runs.
#include "commands/executor.h"

#include "core/log.h"

#include <exception>
#include <string>
#include <utility>

namespace tarnwell::commands {

TaskExecutor::TaskExecutor(ThreadStarter start) : start_(std::move(start)) {
    if (!start_) start_ = [](std::function<void()> run) { return std::thread(std::move(run)); };
}

TaskExecutor::~TaskExecutor() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

Status TaskExecutor::post(Task task) {
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) {
            try {
                worker_ = start_([this] { work(); });
            } catch (const std::exception& e) {
                return fail(std::string("Could not start the command executor's thread: ") + e.what());
            }
        }
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return {};
}

void TaskExecutor::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to run
        Task task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            log::error_line(std::string("Warning: an asynchronous task failed: ") + e.what());
        } catch (...) {
            log::error_line("Warning: an asynchronous task failed");
        }
        lock.lock();
    }
}

TaskExecutor& async_executor() {
    static TaskExecutor executor;
    return executor;
}

}  // namespace tarnwell::commands
