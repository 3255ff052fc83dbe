// Where no GPU draws, Mesa's software GL spreads each frame of the page over a
// pool of threads, which costs more than it saves for windows this small (a
// third of the HUD's cost, with the same picture). So on such a machine the
// shell starts Mesa without its thread pool, and WebKit paints the page's
// layers with Skia on the CPU rather than through that software GL: the GL
// path keeps a GPU-sized cache of textures in ordinary memory (some 80 MB more
// in the web process at the first start) and paints no faster. Compositing
// the layers into the window stays WebKit's own. WebKit's renderer switches
// are left alone: without accelerated compositing, or with its compositor
// rendering into plain memory, this transparent window is not cleared between
// frames, so a repaint is drawn over the last one and a closed panel's pixels
// stay where the next page is transparent. Nor is its compositor told to draw
// only what changed (a feature it leaves off): here it then draws a
// translucent element over its own last frame and leaves a grown window's new
// part unpainted for a while, so each frame composites the whole window. With
// a GPU nothing is set. A variable the user has set is never overridden, and
// the programs the shell launches do not inherit what it set
// (shell/user_environment.h).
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
// driver that renders, or the user has already asked Mesa for software
// (LIBGL_ALWAYS_SOFTWARE a yes as Mesa reads it, or a software Gallium driver).
bool renders_in_software(const RenderingProbe& probe, const EnvironmentLookup& env);

// The variables to set before GTK and WebKit start, leaving out any the user
// has set (even to an empty value).
std::vector<std::pair<std::string, std::string>> rendering_environment(const RenderingProbe& probe,
                                                                       const EnvironmentLookup& env);

}  // namespace tarnwell::shell
