// The data folder follows XDG_DATA_HOME, falls back to the home folder, and names the
// application identifier last.
#include "core/app_data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tarnwell {
namespace {

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous_) {
            ::setenv(name_, previous_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(AppDataDir, UsesXdgDataHomeWhenAbsolute) {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(app_data_dir().value(), std::filesystem::path("/data/home/com.orlenvaux.tarnwell"));
}

TEST(AppDataDir, FallsBackToTheHomeFolderWhenXdgIsUnsetEmptyOrRelative) {
    ScopedEnv home("HOME", "/home/someone");
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", value);
        EXPECT_EQ(app_data_dir().value(), std::filesystem::path("/home/someone/.local/share/com.orlenvaux.tarnwell"))
            << (value ? value : "(unset)");
    }
}

}  // namespace
}  // namespace tarnwell
