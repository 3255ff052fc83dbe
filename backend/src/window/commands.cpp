// The window and permission commands. The window is looked up by its label on every
// call: the setters that find no window do nothing and succeed, the getters report
// "Window not found". Bounds and the work area are the shell's business.
#include "window/commands.h"

#include "commands/wrapper.h"
#include "shell/app_handle.h"
#include "window/permissions.h"
#include "window/platform/settings_launcher.h"

namespace tarnwell::window {
namespace {

using commands::App;
using commands::Arg;
using commands::command;
using commands::NumberPair;

constexpr const char* kWindowNotFound = "Window not found";

shell::WindowOps* main_window(shell::AppHandle& app) { return app.window(shell::kMainWindowLabel); }

Status resize_window(shell::AppHandle& app, double width, double height) {
    shell::WindowOps* window = main_window(app);
    return window ? window->resize(width, height) : Status{};
}

Status start_dragging(shell::AppHandle& app) {
    shell::WindowOps* window = main_window(app);
    return window ? window->start_dragging() : Status{};
}

Status set_window_position(shell::AppHandle& app, double x, double y) {
    shell::WindowOps* window = main_window(app);
    return window ? window->move_to(x, y) : Status{};
}

Result<NumberPair> get_window_size(shell::AppHandle& app) {
    shell::WindowOps* window = main_window(app);
    if (!window) return fail(kWindowNotFound);
    auto size = window->outer_size();
    if (!size) return fail(size.error());
    return NumberPair{static_cast<double>(size->width), static_cast<double>(size->height)};
}

Result<NumberPair> get_window_position(shell::AppHandle& app) {
    shell::WindowOps* window = main_window(app);
    if (!window) return fail(kWindowNotFound);
    auto position = window->outer_position();
    if (!position) return fail(position.error());
    return NumberPair{static_cast<double>(position->x), static_cast<double>(position->y)};
}

Result<bool> is_always_on_top(shell::AppHandle& app) {
    shell::WindowOps* window = main_window(app);
    if (!window) return fail(kWindowNotFound);
    auto on_top = window->is_always_on_top();
    if (!on_top) return fail("Failed to get always on top state: " + on_top.error());
    return *on_top;
}

Status set_always_on_top(shell::AppHandle& app, bool on_top) {
    shell::WindowOps* window = main_window(app);
    if (!window) return fail(kWindowNotFound);
    auto done = window->set_always_on_top(on_top);
    if (!done) return fail("Failed to set always on top: " + done.error());
    return {};
}

Result<bool> are_all_permissions_granted() { return permission_report().all_granted; }

Result<PermissionReport> check_permissions() { return permission_report(); }

}  // namespace

void add_window_commands(commands::CommandTable& table) {
    table.add("resize_window", command(resize_window, App{"app"}, Arg<double>{"width"}, Arg<double>{"height"}));
    table.add("start_dragging", command(start_dragging, App{"app"}));
    table.add("get_window_size", command(get_window_size, App{"app"}));
    table.add("set_window_position", command(set_window_position, App{"app"}, Arg<double>{"x"}, Arg<double>{"y"}));
    table.add("get_window_position", command(get_window_position, App{"app"}));
    table.add("is_always_on_top", command(is_always_on_top, App{"app"}));
    table.add("set_always_on_top", command(set_always_on_top, App{"app"}, Arg<bool>{"onTop"}));
}

void add_permission_commands(commands::CommandTable& table) {
    table.add("check_permissions", command(check_permissions));
    table.add("are_all_permissions_granted", command(are_all_permissions_granted));
    table.add("request_permission", command(request_permission, Arg<std::string>{"permissionType"}));
    table.add("open_system_permissions", command(open_system_permissions));
}

}  // namespace tarnwell::window
