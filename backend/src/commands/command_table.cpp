// Exact-name dispatch over the command table.
#include "commands/command_table.h"

#include <cstdio>
#include <cstdlib>

namespace tarnwell::commands {

void CommandTable::add(std::string_view name, Handler handler) {
    auto [it, inserted] = handlers_.try_emplace(std::string(name), std::move(handler));
    if (!inserted) {
        std::fprintf(stderr, "command registered twice: %s\n", it->first.c_str());
        std::abort();
    }
}

bool CommandTable::dispatch(shell::Invocation& inv) const {
    auto it = handlers_.find(inv.command);
    if (it == handlers_.end()) return false;
    it->second(inv);
    return true;
}

}  // namespace tarnwell::commands
