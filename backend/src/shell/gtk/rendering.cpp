#include "shell/gtk/rendering.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/log.h"
#include "shell/software_rendering.h"
#include "shell/user_environment.h"

namespace tarnwell::shell::gtk {
namespace {

// Each render node's kernel driver, read from sysfs: no GL context is made,
// so the probe costs a few file-system calls.
RenderingProbe probe_render_nodes() {
    namespace fs = std::filesystem;
    RenderingProbe probe;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/dev/dri", error)) {
        const std::string node = entry.path().filename().string();
        if (!node.starts_with("renderD")) continue;
        const fs::path driver = fs::read_symlink("/sys/class/drm/" + node + "/device/driver", error);
        probe.render_node_drivers.push_back(error ? std::string("unknown") : driver.filename().string());
    }
    return probe;
}

std::optional<std::string> from_environment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace

void choose_rendering() {
    for (const auto& [name, value] : rendering_environment(probe_render_nodes(), from_environment)) {
        if (setenv(name.c_str(), value.c_str(), 0) != 0) {
            log::error_line("Could not set " + name);
            continue;
        }
        // The choice is this window's own: what the program launches gets the user's environment.
        note_own_variable(name);
    }
}

}  // namespace tarnwell::shell::gtk
