// The data folder and the database hold the user's email, intentions, parked thoughts
// and window titles, so on POSIX they are created for the user alone: the folder 0700,
// the file 0600 (SQLite gives its journal the database's mode). What already exists
// keeps the mode it has, since the user may have chosen it. On Windows the roaming
// profile folder they live in is already the user's alone.
#pragma once

#include <filesystem>
#include <system_error>

namespace tarnwell {

// Creates the folder and its missing parents (the parents as the umask makes them);
// does nothing to a folder that is already there.
std::error_code create_private_folder(const std::filesystem::path& folder);

// Creates an empty file unless something is already at the path. Any failure is left
// for the open that follows to report.
void create_private_file(const std::filesystem::path& file);

}  // namespace tarnwell
