// Whether the page would be drawn in software, and what is then set before GTK
// and WebKit start: never a variable the user has set, nothing with a GPU.
#include "shell/software_rendering.h"

#include <gtest/gtest.h>

#include <map>

namespace tarnwell::shell {
namespace {

using Environment = std::map<std::string, std::string, std::less<>>;
using Chosen = std::vector<std::pair<std::string, std::string>>;

EnvironmentLookup lookup(const Environment& env) {
    return [&env](std::string_view name) -> std::optional<std::string> {
        auto found = env.find(name);
        if (found == env.end()) return std::nullopt;
        return found->second;
    };
}

const Chosen kSoftware{{"LP_NUM_THREADS", "0"}, {"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1"}};

TEST(SoftwareRendering, ChoosesOnlyWhereNoGpuDrawsAndNeverOverTheUser) {
    struct Case {
        const char* name;
        std::vector<std::string> drivers;
        Environment env;
        Chosen chosen;
    } cases[] = {
        {"no render node", {}, {}, kSoftware},
        {"a GPU keeps WebKit's default", {"i915"}, {}, {}},
        {"a virtual GEM node does not render", {"vgem"}, {}, kSoftware},
        {"a virtual display node does not render", {"vkms"}, {}, kSoftware},
        {"one GPU beside a virtual node", {"vkms", "amdgpu"}, {}, {}},
        {"a node whose driver could not be read counts as a GPU", {"unknown"}, {}, {}},
        {"the user forced Mesa into software", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", "1"}}, kSoftware},
        {"the user chose llvmpipe", {"i915"}, {{"GALLIUM_DRIVER", "llvmpipe"}}, kSoftware},
        {"the user chose a hardware Gallium driver", {"i915"}, {{"GALLIUM_DRIVER", "iris"}}, {}},
        {"software GL switched off explicitly", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", "0"}}, {}},
        // Read as Mesa reads a boolean switch: these are yes in any case...
        {"software GL as true", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", "true"}}, kSoftware},
        {"software GL as TRUE", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", "TRUE"}}, kSoftware},
        {"software GL as y", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", "y"}}, kSoftware},
        {"software GL as Yes", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", "Yes"}}, kSoftware},
        {"software GL as T", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", "T"}}, kSoftware},
        // ...and anything else leaves the machine's own answer.
        {"software GL as false", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", "false"}}, {}},
        {"software GL as no", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", "no"}}, {}},
        {"software GL as 2", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", "2"}}, {}},
        {"software GL as on", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", "on"}}, {}},
        {"software GL as yes with a space", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", " yes"}}, {}},
        {"software GL set but empty", {"i915"}, {{"LIBGL_ALWAYS_SOFTWARE", ""}}, {}},
        {"software GL off on a machine without a GPU", {}, {{"LIBGL_ALWAYS_SOFTWARE", "0"}}, kSoftware},
        {"the user's thread count stays", {}, {{"LP_NUM_THREADS", "4"}}, {{"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1"}}},
        {"set but empty is still the user's", {}, {{"LP_NUM_THREADS", ""}}, {{"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1"}}},
        {"the user's painting choice stays", {}, {{"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "0"}}, {{"LP_NUM_THREADS", "0"}}},
    };
    for (const Case& c : cases) {
        const RenderingProbe probe{c.drivers};
        EXPECT_EQ(rendering_environment(probe, lookup(c.env)), c.chosen) << c.name;
    }
}

}  // namespace
}  // namespace tarnwell::shell
