// The program's commands by name, and the dispatcher that hands an invocation to
// the one whose name matches exactly. Each subsystem adds its own rows from the
// file that holds its bodies (see all_commands.cpp), so no central switch grows.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/invocation.h"

namespace tarnwell::commands {

// Takes the invocation over and answers its reply channel exactly once, now or
// (for the asynchronous commands) later from another thread.
using Handler = std::function<void(shell::Invocation& inv)>;

class CommandTable {
public:
    // A name is added once; adding it again is a programming error.
    void add(std::string_view name, Handler handler);

    // Matches the name byte for byte: no trimming, no case folding, no prefixes.
    // False, leaving `inv` untouched, for a name that is not a command.
    bool dispatch(shell::Invocation& inv) const;

    bool contains(std::string_view name) const { return handlers_.count(std::string(name)) != 0; }
    std::size_t size() const { return handlers_.size(); }
    // Every name, sorted.
    std::vector<std::string> names() const;

private:
    std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace tarnwell::commands
