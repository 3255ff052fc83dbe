// The privacy settings on Linux: GNOME's settings program at its privacy panel.
#include "window/platform/settings_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "shell/user_environment.h"

extern char** environ;

namespace tarnwell::window {

Status open_system_permissions() {
    char program[] = "gnome-control-center";
    char panel[] = "privacy";
    char* argv[] = {program, panel, nullptr};
    // The user's environment, without what the program set for its own rendering.
    std::vector<std::string> environment = shell::user_environment(environ);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, envp.data());
    if (rc != 0) return fail(std::string("Failed to open Settings: ") + std::strerror(rc));
    // Reap the child whenever it ends so it never lingers as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return {};
}

}  // namespace tarnwell::window
