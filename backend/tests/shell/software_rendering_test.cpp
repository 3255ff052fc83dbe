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
