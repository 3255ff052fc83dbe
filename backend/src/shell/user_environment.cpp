#include "shell/user_environment.h"

#include <algorithm>
#include <mutex>

namespace tarnwell::shell {
namespace {

// Noted once at start-up, read by whichever thread launches something.
std::mutex g_mutex;
std::vector<std::string> g_own;

}  // namespace

void note_own_variable(std::string_view name) {
    const std::lock_guard lock(g_mutex);
    if (std::find(g_own.begin(), g_own.end(), name) == g_own.end()) g_own.emplace_back(name);
}

std::vector<std::string> own_variables() {
    const std::lock_guard lock(g_mutex);
    return g_own;
}

std::vector<std::string> without_variables(const std::vector<std::string>& entries,
                                           const std::vector<std::string>& own) {
    std::vector<std::string> kept;
    for (const std::string& entry : entries) {
        // The name ends at the first '='; whatever the value holds is the value.
        const std::string_view name = std::string_view(entry).substr(0, entry.find('='));
        if (std::find(own.begin(), own.end(), name) == own.end()) kept.push_back(entry);
    }
    return kept;
}

std::vector<std::string> user_environment(const char* const* entries) {
    std::vector<std::string> current;
    for (const char* const* entry = entries; entry && *entry; ++entry) current.emplace_back(*entry);
    return without_variables(current, own_variables());
}

}  // namespace tarnwell::shell
