// The program's own installed-application scan, pointed at a tree that `make
// install` wrote, lists Tarnwell by its desktop entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "presets/app_scan.h"

namespace tarnwell::testing {
namespace {

TEST(InstalledTree, TheApplicationScanListsTarnwell) {
    const char* share = std::getenv("TARNWELL_INSTALLED_SHARE");
    ASSERT_NE(share, nullptr) << "run through CTest, which installs the tree first";
    const std::filesystem::path empty_home = std::filesystem::path(share) / "no-such-data-home";
    presets::LinuxScanEnvironment env;
    env.program_folder = empty_home;
    env.xdg_data_home = empty_home.string();
    env.xdg_data_dirs = share;
    const auto apps = presets::scan_installed_apps(presets::linux_scan_sources(env));

    const auto tarnwell = std::find_if(apps.begin(), apps.end(), [](const auto& app) { return app.name == "Tarnwell"; });
    ASSERT_NE(tarnwell, apps.end());
    EXPECT_EQ(tarnwell->identifier, "tarnwell");
    EXPECT_EQ(std::filesystem::path(tarnwell->path),
              std::filesystem::path(share) / "applications" / "com.orlenvaux.tarnwell.desktop");
}

}  // namespace
}  // namespace tarnwell::testing
