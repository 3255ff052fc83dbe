// Desktop actions the page may ask for but the program does not carry out
// (focus or minimize an application, close a browser tab), and the two answers
// that need no input: the platform's name and a new UUID.
#pragma once

#include <string>

#include "commands/command_table.h"
#include "core/result.h"

namespace tarnwell::telemetry {

// Each prints the request and that it is not implemented here, then gives false.
Result<bool> focus_app(const std::string& app_name);
Result<bool> minimize_app(const std::string& app_name);
Result<bool> close_browser_tab(const std::string& browser_name);

Result<std::string> generate_uuid();
Result<std::string> get_current_platform();

void add_desktop_stub_commands(commands::CommandTable& table);

}  // namespace tarnwell::telemetry
