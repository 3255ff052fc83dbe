// The platform half of the installed-application scan: folder identities, path texts and
// where the roaming data folder is. Windows reads the file index through a handle and the
// known-folder API; POSIX uses stat and treats names as the bytes they are.
#include "presets/scan_platform.h"

#include <cstdlib>

#include "core/utf8.h"

#ifdef _WIN32
#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#else
#include <sys/stat.h>
#endif

namespace tarnwell::presets::scan_platform {
namespace {

#ifdef _WIN32
// A lone surrogate fails the strict form and becomes U+FFFD otherwise.
bool convert(const std::wstring& wide, std::string& out, bool strict) {
    out.clear();
    out.reserve(wide.size());
    return utf8::append_utf16(out, wide, strict);
}
#else
bool convert(const std::string& bytes, std::string& out, bool strict) {
    out.clear();
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const std::size_t n = utf8::sequence_length(p, end);
        if (n == 0) {
            if (strict) return false;
            out += utf8::kReplacement;
            ++p;
            continue;
        }
        out.append(reinterpret_cast<const char*>(p), n);
        p += n;
    }
    return true;
}
#endif

}  // namespace

std::optional<std::string> strict_text(const std::filesystem::path& part) {
    std::string out;
    if (!convert(part.native(), out, true)) return std::nullopt;
    return out;
}

std::string lossy_text(const std::filesystem::path& path) {
    std::string out;
    convert(path.native(), out, false);
    return out;
}

#ifdef _WIN32
std::optional<DirectoryKey> directory_key(const std::filesystem::path& folder) {
    // Opening without FILE_FLAG_OPEN_REPARSE_POINT follows links and junctions to the folder itself.
    HANDLE handle = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL read = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!read) return std::nullopt;
    return DirectoryKey{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::optional<std::filesystem::path> roaming_app_data_folder() {
    PWSTR raw = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &raw);
    std::optional<std::filesystem::path> folder;
    if (SUCCEEDED(hr) && raw) folder = std::filesystem::path(raw);
    CoTaskMemFree(raw);
    return folder;
}
#else
std::optional<DirectoryKey> directory_key(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return std::nullopt;
    return DirectoryKey{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<std::filesystem::path> roaming_app_data_folder() { return std::nullopt; }
#endif

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace tarnwell::presets::scan_platform
