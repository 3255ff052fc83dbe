// A first-in, first-out task executor on one thread of its own. The asynchronous
// commands (start, stop and query of the telemetry monitor) run here, in the
// order their invocations arrived, so a start and a stop sent back to back can
// never overtake each other, and none of them runs on the main loop.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "core/result.h"

namespace tarnwell::commands {

class TaskExecutor {
public:
    using Task = std::function<void()>;
    // Starts the worker thread running its argument; throws when it cannot (a
    // seam for tests: std::thread's constructor by default).
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    // The worker thread starts with the first posted task.
    explicit TaskExecutor(ThreadStarter start = {});
    // Runs what is still queued, then joins the worker.
    ~TaskExecutor();
    TaskExecutor(const TaskExecutor&) = delete;
    TaskExecutor& operator=(const TaskExecutor&) = delete;

    // Queues `task` behind every task posted before it; returns at once. A task
    // that throws is ended there; the executor goes on with the next one. When
    // the worker thread cannot be started, `task` is not queued (it would never
    // run) and the error says why; a later post tries to start the thread again.
    Status post(Task task);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> queue_;
    bool stopping_ = false;
    ThreadStarter start_;
    std::thread worker_;
};

// The one executor of the program's asynchronous commands.
TaskExecutor& async_executor();

}  // namespace tarnwell::commands
