#include "shell/software_rendering.h"

#include <algorithm>
#include <array>

namespace tarnwell::shell {
namespace {

// Render nodes whose drivers draw nothing themselves: the virtual GEM
// allocator and the virtual display, so Mesa falls back to software on them.
constexpr std::array<std::string_view, 2> kNonRenderingDrivers{"vgem", "vkms"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kSoftwareChoices{{
    {"LP_NUM_THREADS", "0"},
    {"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1"},
}};

bool set_to(const EnvironmentLookup& env, std::string_view name, std::initializer_list<std::string_view> values) {
    const std::optional<std::string> value = env(name);
    return value && std::find(values.begin(), values.end(), *value) != values.end();
}

}  // namespace

bool renders_in_software(const RenderingProbe& probe, const EnvironmentLookup& env) {
    if (set_to(env, "LIBGL_ALWAYS_SOFTWARE", {"1", "true"})) return true;
    if (set_to(env, "GALLIUM_DRIVER", {"llvmpipe", "softpipe"})) return true;
    return std::none_of(probe.render_node_drivers.begin(), probe.render_node_drivers.end(), [](const std::string& d) {
        return !d.empty() && std::find(kNonRenderingDrivers.begin(), kNonRenderingDrivers.end(), d) ==
                                 kNonRenderingDrivers.end();
    });
}

std::vector<std::pair<std::string, std::string>> rendering_environment(const RenderingProbe& probe,
                                                                       const EnvironmentLookup& env) {
    std::vector<std::pair<std::string, std::string>> chosen;
    if (!renders_in_software(probe, env)) return chosen;
    for (const auto& [name, value] : kSoftwareChoices) {
        if (!env(name)) chosen.emplace_back(name, value);
    }
    return chosen;
}

}  // namespace tarnwell::shell
