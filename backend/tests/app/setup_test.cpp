// The set-up hook on a fresh data folder: the database is created, both shared
// states are registered and start-up is reported.
#include "app/setup.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/monitor_slot.h"

namespace tarnwell::app {
namespace {

class NullEvents final : public shell::EventSink {
public:
    void emit(std::string_view, std::string) override {}
};

class NullOpener final : public shell::Opener {
public:
    Status open_url(std::string_view) override { return {}; }
};

class FakeApp final : public shell::AppHandle {
public:
    shell::StateStore& state() override { return state_; }
    shell::EventSink& events() override { return events_; }
    shell::WindowOps* window(std::string_view) override { return nullptr; }
    shell::Opener& opener() override { return opener_; }

private:
    shell::StateStore state_;
    NullEvents events_;
    NullOpener opener_;
};

TEST(SetupHook, OpensTheDatabaseAndRegistersBothStates) {
    const auto folder = std::filesystem::temp_directory_path() / ("tarnwell-setup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    FakeApp app;

    testing::internal::CaptureStdout();
    Status ready = setup_app(app, [&]() -> Result<std::filesystem::path> { return folder; });
    const std::string out = testing::internal::GetCapturedStdout();

    ASSERT_TRUE(ready.ok()) << ready.error();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "tarnwell.db"));
    ASSERT_NE(app.state().get<DatabaseState>(), nullptr);
    EXPECT_FALSE(app.state().get<DatabaseState>()->is_poisoned());
    EXPECT_NE(app.state().get<MonitorSlot>(), nullptr);
    EXPECT_TRUE(out.ends_with("Tarnwell initialized successfully\n")) << out;
    std::filesystem::remove_all(folder);
}

TEST(SetupHook, FatalMessageQuotesTheReason) {
    struct Case {
        const char* reason;
        const char* expected;
    } cases[] = {
        {"Failed to open database: unable to open database file",
         "\"Failed to open database: unable to open database file\""},
        {"path \"/x\\y\"", "\"path \\\"/x\\\\y\\\"\""},
        {"line\nnext\ttab\x01", "\"line\\nnext\\ttab\\u{1}\""},
    };
    for (const Case& c : cases) EXPECT_EQ(quoted(c.reason), c.expected);
}

}  // namespace
}  // namespace tarnwell::app
