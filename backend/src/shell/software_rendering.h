// Where no GPU draws, WebKit's default path hands every frame of the page to
// Mesa's software GL: a panel with an endless animation then keeps several cores
// busy copying its whole window sixty times a second, and Mesa spreads each
// frame over a pool of threads that costs more than it saves for windows this
// small. So on such a machine the shell starts WebKit without accelerated
// compositing (the page is painted on the CPU, only where it changed) and Mesa
// without its thread pool. With a GPU, WebKit's default stays. A variable the
// user has set is never overridden, so either choice can be undone or forced
// from the environment.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwell::shell {

// What the machine tells about its rendering, gathered before GTK starts.
struct RenderingProbe {
    // The kernel driver behind each DRM render node (/dev/dri/renderD*), e.g.
    // "i915", "amdgpu", "vgem"; empty when there is none.
    std::vector<std::string> render_node_drivers;
};

using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// True when the page would be drawn by Mesa's software GL: no render node with a
// driver that renders, or the user has already asked Mesa for software.
bool renders_in_software(const RenderingProbe& probe, const EnvironmentLookup& env);

// The variables to set before GTK and WebKit start, leaving out any the user
// has set (even to an empty value).
std::vector<std::pair<std::string, std::string>> rendering_environment(const RenderingProbe& probe,
                                                                       const EnvironmentLookup& env);

}  // namespace tarnwell::shell
