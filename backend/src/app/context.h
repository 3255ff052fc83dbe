// The application's compiled configuration: identity, the one window, the shell
// commands the page may use, and the embedded front-end files.
#pragma once

#include <span>

#include "shell/app_context.h"

namespace tarnwell::app {

// `files` are the embedded front-end files; they must live as long as the context.
shell::ApplicationContext generate_context(std::span<const shell::EmbeddedFile> files);

}  // namespace tarnwell::app
