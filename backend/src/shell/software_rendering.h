// Where no GPU draws, WebKit's default path hands every frame of the page to
// Mesa's software GL through shared GPU buffers: a large panel with an endless
// animation then kept several cores busy copying its whole window each frame,
// and Mesa spread each frame over a pool of threads that costs more than it
// saves for windows this small. So on such a machine the shell starts WebKit
// with its renderer that composites into plain memory, and Mesa without its
// thread pool. (Turning accelerated compositing off altogether is cheaper
// still, but in a transparent window each partial repaint is then drawn over
// the previous one without clearing it, and moving text leaves trails.) With a
// GPU, WebKit's default stays. A variable the user has set is never
// overridden, so either choice can be undone or forced from the environment.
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
