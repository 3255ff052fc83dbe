// The configuration the shell is built with. Nothing here is read at run time.
// The window is the HUD-sized, frameless, transparent, always-on-top panel the
// front end resizes to whatever it shows.
#include "app/context.h"

#include "core/app_data_dir.h"

namespace tarnwell::app {

shell::ApplicationContext generate_context(std::span<const shell::EmbeddedFile> files) {
    shell::ApplicationContext context;
    context.product_name = "Tarnwell";
    context.version = "0.1.0";
    context.identifier = APP_IDENTIFIER;

    shell::WindowConfig& window = context.window;
    window.label = "main";
    window.title = "";
    window.page = "index.html";
    window.x = 1400;
    window.y = 80;
    window.width = 320;
    window.height = 80;
    window.limits = {100, 80, 800, 900};
    window.decorated = false;
    window.transparent = true;
    window.always_on_top = true;
    window.skip_taskbar = true;
    window.focus_on_map = false;
    window.visible = true;
    window.resizable = true;

    context.files = files;
    // The page sets its window always on top at mount, hands its small animated
    // marks to the shell to draw and opens share links; the rest of the window
    // and the opener is reached through the program's commands or not at all
    // ("reveal in folder" is never granted).
    context.granted_shell_commands = {
        "plugin:window|set_always_on_top",
        "plugin:window|is_always_on_top",
        "plugin:window|set_marks",
        "plugin:opener|open_url",
    };
    return context;
}

}  // namespace tarnwell::app
