// The privacy settings on Linux: GNOME's settings program at its privacy panel.
#include "window/platform/settings_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <thread>

extern char** environ;

namespace tarnwell::window {

Status open_system_permissions() {
    char program[] = "gnome-control-center";
    char panel[] = "privacy";
    char* argv[] = {program, panel, nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) return fail(std::string("Failed to open Settings: ") + std::strerror(rc));
    // Reap the child whenever it ends so it never lingers as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return {};
}

}  // namespace tarnwell::window
