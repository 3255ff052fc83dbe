#include "shell/software_rendering.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tarnwell::shell {
namespace {

// Render nodes whose drivers draw nothing themselves: the virtual GEM
// allocator and the virtual display, so Mesa falls back to software on them.
constexpr std::array<std::string_view, 2> kNonRenderingDrivers{"vgem", "vkms"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kSoftwareChoices{{
    {"LP_NUM_THREADS", "0"},
    {"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1"},
}};

constexpr std::array<std::string_view, 4> kMesaYes{"y", "yes", "t", "true"};

bool set_to(const EnvironmentLookup& env, std::string_view name, std::initializer_list<std::string_view> values) {
    const std::optional<std::string> value = env(name);
    return value && std::find(values.begin(), values.end(), *value) != values.end();
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Mesa reads its boolean switches this way: "1", or y, yes, t, true in any
// case; anything else is not a yes.
bool set_true(const EnvironmentLookup& env, std::string_view name) {
    const std::optional<std::string> value = env(name);
    if (!value) return false;
    if (*value == "1") return true;
    return std::any_of(kMesaYes.begin(), kMesaYes.end(),
                       [&](std::string_view yes) { return equals_ignoring_case(*value, yes); });
}

}  // namespace

bool renders_in_software(const RenderingProbe& probe, const EnvironmentLookup& env) {
    if (set_true(env, "LIBGL_ALWAYS_SOFTWARE")) return true;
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
