// Process entry: builds the compiled configuration on a thread with a large
// stack, hands the shell the program's command handler and set-up hook, and runs
// the shell's loop on the main thread until the window is closed.
//
// Exit codes: 0 when the window was closed (even while worker threads still run,
// which is why the process leaves with _exit after flushing), 101 when start-up
// fails.
#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <unistd.h>

#include "app/context.h"
#include "app/all_commands.h"
#include "app/setup.h"
#include "core/log.h"
#include "shell/embedded_files.h"
#include "shell/gtk/gtk_shell.h"

namespace tarnwell {
namespace {

constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;
constexpr int kFatalExit = 101;

[[noreturn]] void leave(int code) {
    std::fflush(nullptr);
    _exit(code);
}


struct ContextJob {
    std::optional<shell::ApplicationContext> context;
};

void* context_creation_thread(void* data) {
    auto* job = static_cast<ContextJob*>(data);
    try {
        job->context = app::generate_context(shell::embedded_frontend_files());
    } catch (const std::exception&) {
        job->context.reset();
    }
    return nullptr;
}

// Builds the configuration on its own thread with an 8 MiB stack and waits for it.
shell::ApplicationContext create_context() {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kContextThreadStack);
    ContextJob job;
    pthread_t thread;
    const int started = pthread_create(&thread, &attributes, context_creation_thread, &job);
    pthread_attr_destroy(&attributes);
    if (started != 0) {
        log::error_line(std::string("unable to create thread with 8MiB stack: ") + std::strerror(started));
        leave(kFatalExit);
    }
    pthread_setname_np(thread, "tarnwell-context");
    pthread_join(thread, nullptr);
    if (!job.context) {
        log::error_line("The generated application context failed during creation");
        leave(kFatalExit);
    }
    return std::move(*job.context);
}

[[noreturn]] void run_app(const shell::gtk::ShellOptions& options) {
    // Built once; names it does not hold are answered "Command <name> not found" by the shell.
    auto table = std::make_shared<const commands::CommandTable>(app::build_command_table());
    shell::CommandHandler handler = [table](shell::Invocation& inv) { return table->dispatch(inv); };
    shell::SetupHook setup = [](shell::AppHandle& app) { return app::setup_app(app); };
    static const shell::ApplicationContext context = create_context();
    if (Status ran = shell::gtk::run_shell(context, std::move(handler), std::move(setup), options); !ran) {
        log::error_line("error while running the Tarnwell application: " + ran.error());
        leave(kFatalExit);
    }
    leave(0);
}

}  // namespace
}  // namespace tarnwell

int main(int argc, char** argv) {
    tarnwell::shell::gtk::ShellOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--automation") options.automation = true;
    }
    tarnwell::run_app(options);
}
