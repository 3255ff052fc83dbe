// The privacy settings on Windows: the ms-settings: address, opened by the command
// interpreter's start.
#include "window/platform/settings_launcher.h"

#include <windows.h>

#include <string>

namespace tarnwell::window {
namespace {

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

}  // namespace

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

}  // namespace tarnwell::window
