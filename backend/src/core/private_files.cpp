// Owner-only creation of the data folder and the database file. The modes are given at
// creation, so there is no moment in which another user could open either.
#include "core/private_files.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace tarnwell {

namespace fs = std::filesystem;

#ifdef _WIN32
std::error_code create_private_folder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    return ec;
}

void create_private_file(const fs::path&) {}
#else
std::error_code create_private_folder(const fs::path& folder) {
    const fs::path target = folder.has_filename() ? folder : folder.parent_path();
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) return ec;
    if (::mkdir(target.c_str(), 0700) != 0 && errno != EEXIST) return {errno, std::generic_category()};
    return {};
}

// O_EXCL: an existing file, or a link at the path, is left exactly as it is.
void create_private_file(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}
#endif

}  // namespace tarnwell
