// The permission report and the request of a permission. Watching the foreground
// application needs no grant on either platform we build for.
#include "window/permissions.h"

#include <string_view>

#include "core/platform.h"

namespace tarnwell::window {

PermissionReport permission_report() {
    return PermissionReport{
        std::string(platform::kName),
        true,
        {PermissionEntry{PermissionType::Accessibility, PermissionStatus::NotRequired, false,
                         std::string(platform::kAccessibilityNote)}},
        std::nullopt,
    };
}

Status request_permission(const std::string& permission_type) {
    if (permission_type == "accessibility") return {};
    return fail("Unknown permission type: " + permission_type);
}

}  // namespace tarnwell::window
