// The front end's files compiled into the program. Defined by a source generated
// at build time from the front end's build output (<repo>/dist), which is linked
// into the executable only.
#pragma once

#include <span>

#include "shell/assets.h"

namespace tarnwell::shell {

std::span<const EmbeddedFile> embedded_frontend_files();

}  // namespace tarnwell::shell
