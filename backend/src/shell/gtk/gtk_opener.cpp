// Launches allowed addresses with GIO's default handler for their scheme.
#include "shell/gtk/gtk_opener.h"

#include <gio/gio.h>

#include <string>

#include "shell/user_environment.h"

namespace tarnwell::shell::gtk {

Status GtkOpener::open_url(std::string_view url) {
    if (Status allowed = check_openable_url(url); !allowed) return allowed;
    const std::string address(url);
    // The handler starts with the user's environment, not with the variables
    // the program set for its own rendering.
    GAppLaunchContext* context = g_app_launch_context_new();
    for (const std::string& name : own_variables()) g_app_launch_context_unsetenv(context, name.c_str());
    GError* error = nullptr;
    const gboolean launched = g_app_info_launch_default_for_uri(address.c_str(), context, &error);
    g_object_unref(context);
    if (!launched) {
        std::string text = error ? error->message : "Failed to open " + address;
        if (error) g_error_free(error);
        return fail(std::move(text));
    }
    return {};
}

}  // namespace tarnwell::shell::gtk
