// Desktop actions the page may ask for but the program does not carry out: focus or
// minimize an application, close a browser tab.
#pragma once

#include <string>

#include "core/result.h"

namespace tarnwell::telemetry {

// Each prints the request and that it is not implemented here, then gives false.
Result<bool> focus_app(const std::string& app_name);
Result<bool> minimize_app(const std::string& app_name);
Result<bool> close_browser_tab(const std::string& browser_name);

}  // namespace tarnwell::telemetry
