// The tarnwell:// scheme: the embedded front-end files served from memory.
#pragma once

#include <webkit2/webkit2.h>

#include <span>

#include "shell/assets.h"

namespace tarnwell::shell::gtk {

// Registers the scheme on `context`, marks it secure, and serves `files` (which
// must outlive the context) on the host "localhost"; anything else is a 404.
void install_app_scheme(WebKitWebContext* context, std::span<const EmbeddedFile> files);

}  // namespace tarnwell::shell::gtk
