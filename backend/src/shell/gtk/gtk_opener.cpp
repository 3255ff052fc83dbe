// Launches allowed addresses with GIO's default handler for their scheme.
#include "shell/gtk/gtk_opener.h"

#include <gio/gio.h>

#include <string>

namespace tarnwell::shell::gtk {

Status GtkOpener::open_url(std::string_view url) {
    if (Status allowed = check_openable_url(url); !allowed) return allowed;
    const std::string address(url);
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error)) {
        std::string text = error ? error->message : "Failed to open " + address;
        if (error) g_error_free(error);
        return fail(std::move(text));
    }
    return {};
}

}  // namespace tarnwell::shell::gtk
