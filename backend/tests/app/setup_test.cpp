// The set-up hook on a fresh data folder: the database is created, both shared
// states are registered and start-up is reported.
#include "app/setup.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "../commands/fakes.h"
#include "telemetry/monitor_slot.h"

namespace tarnwell::app {
namespace {

using tarnwell::testing::FakeApp;

TEST(SetupHook, OpensTheDatabaseAndRegistersBothStates) {
    const auto folder = std::filesystem::temp_directory_path() / ("tarnwell-setup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    FakeApp app;

    ::testing::internal::CaptureStdout();
    Status ready = setup_app(app, [&]() -> Result<std::filesystem::path> { return folder; });
    const std::string out = ::testing::internal::GetCapturedStdout();

    ASSERT_TRUE(ready.ok()) << ready.error();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "tarnwell.db"));
    ASSERT_NE(app.state().get<DatabaseState>(), nullptr);
    EXPECT_FALSE(app.state().get<DatabaseState>()->is_poisoned());
    EXPECT_NE(app.state().get<telemetry::MonitorSlot>(), nullptr);
    EXPECT_TRUE(out.ends_with("Tarnwell initialized successfully\n")) << out;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tarnwell::app
