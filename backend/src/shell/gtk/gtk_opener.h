// Opener for the GTK shell: the user's default handler through GIO, never a shell.
#pragma once

#include "shell/opener.h"

namespace tarnwell::shell::gtk {

class GtkOpener final : public Opener {
public:
    Status open_url(std::string_view url) override;
};

}  // namespace tarnwell::shell::gtk
