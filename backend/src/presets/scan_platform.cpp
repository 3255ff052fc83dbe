// The platform half of the installed-application scan: folder identities, regular files
// read without blocking, path texts and where the roaming data folder is. Windows reads
// the file index through a handle and the known-folder API; POSIX uses stat and treats
// names as the bytes they are.
#include "presets/scan_platform.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/utf8.h"

#ifdef _WIN32
#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// A pipe or a device is refused by its type before anything is read from it.
std::optional<RegularFile> RegularFile::open(const std::filesystem::path& file) {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    RegularFile opened(reinterpret_cast<std::intptr_t>(handle), 0);
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    opened.size_ = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return opened;
}

std::optional<std::size_t> RegularFile::read(char* buffer, std::size_t capacity) {
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(capacity, MAXDWORD));
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, wanted, &got, nullptr)) return std::nullopt;
    return got;
}

void RegularFile::close() {
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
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

// A FIFO or a device is not even opened (opening some has effects of its own); the
// second look, on the opened file, covers a swap between the two, and O_NONBLOCK keeps
// that open from waiting for a FIFO's writer.
std::optional<RegularFile> RegularFile::open(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    RegularFile opened(fd, 0);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    opened.size_ = static_cast<std::uint64_t>(info.st_size);
    return opened;
}

std::optional<std::size_t> RegularFile::read(char* buffer, std::size_t capacity) {
    while (true) {
        const ssize_t got = ::read(static_cast<int>(handle_), buffer, capacity);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return std::nullopt;
    }
}

void RegularFile::close() {
    if (handle_ != -1) ::close(static_cast<int>(handle_));
    handle_ = -1;
}

std::optional<std::filesystem::path> roaming_app_data_folder() { return std::nullopt; }
#endif

RegularFile::RegularFile(RegularFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, -1);
        size_ = other.size_;
    }
    return *this;
}

RegularFile::~RegularFile() { close(); }

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace tarnwell::presets::scan_platform
