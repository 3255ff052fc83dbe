// How a probe names the application it found, the same on every platform: the
// executable's file name without its ".exe"/".EXE" ending, or a fixed fallback.
// Also the UTF-16 to UTF-8 conversion the Windows probe needs, kept here so it
// is tested on every build.
#pragma once

#include <string>
#include <string_view>

namespace tarnwell::telemetry {

// Fallback names: a window without an owning process and without a title, and
// a process whose executable cannot be read.
inline constexpr std::string_view kNoProcessName = "Unknown";
inline constexpr std::string_view kUnreadableProcessName = "unknown";

// Removes every trailing ".exe", then every trailing ".EXE"; other spellings stay.
std::string trim_exe_suffix(std::string name);

// The last component of `path` ("unknown" when it has none), trimmed. On
// Windows both '\\' and '/' separate components.
std::string app_name_from_path(std::string_view path);

// UTF-16 units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view units);

// Latin-1 bytes (the X11 STRING type) to UTF-8.
std::string latin1_to_utf8(std::string_view bytes);

}  // namespace tarnwell::telemetry
