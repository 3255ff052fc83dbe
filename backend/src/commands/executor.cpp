// The command executor's worker: it sleeps until a task is queued and runs the
// tasks one by one, never holding its lock while a task runs.
#include "commands/executor.h"

#include <cstdio>
#include <exception>
#include <utility>

namespace tarnwell::commands {

TaskExecutor::~TaskExecutor() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void TaskExecutor::post(Task task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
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
            std::fprintf(stderr, "Warning: an asynchronous task failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "Warning: an asynchronous task failed\n");
        }
        lock.lock();
    }
}

TaskExecutor& async_executor() {
    static TaskExecutor executor;
    return executor;
}

}  // namespace tarnwell::commands
