// Exact-name dispatch over the command table.
#include "commands/command_table.h"

#include "core/log.h"

#include <algorithm>
#include <cstdlib>

namespace tarnwell::commands {

void CommandTable::add(std::string_view name, Handler handler) {
    auto [it, inserted] = handlers_.try_emplace(std::string(name), std::move(handler));
    if (!inserted) {
        log::error_line("command registered twice: " + it->first);
        std::abort();
    }
}

bool CommandTable::dispatch(shell::Invocation& inv) const {
    auto it = handlers_.find(inv.command);
    if (it == handlers_.end()) return false;
    it->second(inv);
    return true;
}

std::vector<std::string> CommandTable::names() const {
    std::vector<std::string> names;
    names.reserve(handlers_.size());
    for (const auto& entry : handlers_) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tarnwell::commands
