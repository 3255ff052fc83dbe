// The permission commands. Opening the system's privacy settings starts the
// settings program with a fixed argument list and no shell, and does not wait.
#include "window/permissions.h"
#include "window/commands.h"

#include <cstring>
#include <string_view>

#include "commands/wrapper.h"
#include "core/platform.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;
#endif

namespace tarnwell::window {
namespace {

#ifdef _WIN32
constexpr const char* kAccessibilityNote = "Not required on Windows";
#else
constexpr const char* kAccessibilityNote = "Not required on Linux (X11)";
#endif

Result<bool> are_all_permissions_granted() { return permission_report().all_granted; }

Result<PermissionReport> check_permissions() { return permission_report(); }

Status request_permission(const std::string& permission_type) {
    if (permission_type == "accessibility") return {};
    return fail("Unknown permission type: " + permission_type);
}

#ifdef _WIN32
std::string last_error_text() {
    DWORD code = GetLastError();
    char* buffer = nullptr;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = n ? std::string(buffer, n) : "error " + std::to_string(code);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

Status open_system_permissions() {
    wchar_t command_line[] = L"cmd /C start ms-settings:privacy";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command_line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        return fail("Failed to open Settings: " + last_error_text());
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {};
}
#else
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
#endif

}  // namespace

PermissionReport permission_report() {
    return PermissionReport{
        std::string(kPlatformName),
        true,
        {PermissionEntry{PermissionType::Accessibility, PermissionStatus::NotRequired, false, kAccessibilityNote}},
        std::nullopt,
    };
}

void add_permission_commands(commands::CommandTable& table) {
    using commands::Arg;
    using commands::command;
    table.add("check_permissions", command(check_permissions));
    table.add("are_all_permissions_granted", command(are_all_permissions_granted));
    table.add("request_permission", command(request_permission, Arg<std::string>{"permissionType"}));
    table.add("open_system_permissions", command(open_system_permissions));
}

}  // namespace tarnwell::window
