// What the installed-application scan needs of the platform, and nothing more: the
// identity of a folder (to walk each physical folder once, whatever links lead to it),
// regular files read without blocking, path parts as UTF-8 text, the user's roaming
// application data folder on Windows and the XDG variables elsewhere. The scan's rules
// never see a Win32 or POSIX call.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tarnwell::presets::scan_platform {

// The physical folder behind a path: device and file number, links followed.
struct DirectoryKey {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    friend auto operator<=>(const DirectoryKey&, const DirectoryKey&) = default;
};

// None when the folder cannot be examined.
std::optional<DirectoryKey> directory_key(const std::filesystem::path& folder);

// A file that the scan may read: a regular file (a link to one is followed), opened so
// that neither the open nor a read can wait on a FIFO, a device or a pipe server.
// Whatever else stands at the path is never opened for reading, and the kind is checked
// on the opened file itself, so a file swapped in after the check is refused too.
class RegularFile {
public:
    // None when the path is not a regular file or cannot be opened.
    static std::optional<RegularFile> open(const std::filesystem::path& file);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // The size the file had when it was opened.
    std::uint64_t size() const { return size_; }
    // Bytes read into buffer, 0 at the end, none on a read error.
    std::optional<std::size_t> read(char* buffer, std::size_t capacity);

private:
    RegularFile(std::intptr_t handle, std::uint64_t size) : handle_(handle), size_(size) {}
    void close();

    std::intptr_t handle_ = -1;  // a file descriptor, or a Win32 HANDLE
    std::uint64_t size_ = 0;
};

// A path part as UTF-8, or none when it is not valid Unicode.
std::optional<std::string> strict_text(const std::filesystem::path& part);
// A whole path as UTF-8, with every part that is not valid Unicode replaced by U+FFFD.
std::string lossy_text(const std::filesystem::path& path);

// The current user's roaming application data folder (Windows only; none elsewhere or
// when the system does not give it).
std::optional<std::filesystem::path> roaming_app_data_folder();

// An environment variable, none when unset.
std::optional<std::string> environment(const char* name);

}  // namespace tarnwell::presets::scan_platform
