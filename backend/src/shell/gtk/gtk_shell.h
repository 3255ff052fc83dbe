// Entry into the desktop shell on Linux (GTK 3 + WebKitGTK on X11). This header
// includes nothing of GTK so that the program's start-up can call it.
#pragma once

#include "core/result.h"
#include "shell/app_context.h"
#include "shell/invocation.h"

namespace tarnwell::shell::gtk {

struct ShellOptions {
    // Lets WebKitWebDriver drive the window (started with --automation), and turns
    // on the shell's test-only commands.
    bool automation = false;
};

// Opens the display, creates the window "main" on the main loop's first turn,
// starts loading its page, runs `setup`, then serves invocations through `handler`
// until the window is closed. Returns when the loop has ended; an error when the
// shell cannot start (no display) or gave up after the page's web process ended
// twice in a short time. A failing `setup` ends the process with 101.
Status run_shell(const ApplicationContext& context, CommandHandler handler, SetupHook setup,
                 const ShellOptions& options);

}  // namespace tarnwell::shell::gtk
