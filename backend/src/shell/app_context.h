// The compiled configuration the shell is built from: the application's identity,
// its one window, the front-end files and the shell commands the page may use.
// Nothing of it is read at run time and nothing changes it after start-up.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "shell/assets.h"
#include "shell/geometry.h"

namespace tarnwell::shell {

struct WindowConfig {
    std::string label;
    std::string title;
    std::string page;  // the embedded page the window shows, e.g. "index.html"
    int x = 0, y = 0;  // logical pixels, top-left corner
    int width = 0, height = 0;
    SizeLimits limits;
    bool decorated = true;
    bool transparent = false;
    bool always_on_top = false;
    bool skip_taskbar = false;
    bool focus_on_map = true;
    bool visible = true;
    bool resizable = true;
};

struct ApplicationContext {
    std::string product_name;
    std::string version;
    std::string identifier;
    WindowConfig window;
    std::span<const EmbeddedFile> files;
    // Shell commands ("plugin:<module>|<operation>") the page may invoke; any other
    // "plugin:" name is refused. The program's own commands are not listed here.
    std::vector<std::string> granted_shell_commands;
};

}  // namespace tarnwell::shell
