// The words that name the platform this build runs on, each as some text of the
// program shows it. The one place that says which platform that is.
#pragma once

#include <string_view>

namespace tarnwell::platform {

#ifdef _WIN32
// As the page is told it (get_current_platform, the permission report).
inline constexpr std::string_view kName = "windows";
// As the monitor loop's start line gives the operating system.
inline constexpr std::string_view kOsName = "windows";
// As the "not implemented yet" lines of the desktop stubs say it.
inline constexpr std::string_view kDisplayName = "Windows";
// Why watching the foreground application needs no grant here.
inline constexpr std::string_view kAccessibilityNote = "Not required on Windows";
#else
inline constexpr std::string_view kName = "linux-x11";
inline constexpr std::string_view kOsName = "linux";
inline constexpr std::string_view kDisplayName = "Linux";
inline constexpr std::string_view kAccessibilityNote = "Not required on Linux (X11)";
#endif

}  // namespace tarnwell::platform
