// The X11 foreground probe against a real X server. Each test starts its own
// Xvfb on a display it picks itself, with no window manager: the test makes the
// windows, sets their _NET_WM_PID and titles, and writes the root's
// _NET_ACTIVE_WINDOW as a window manager would.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "telemetry/platform/x11/x11_monitor.h"

namespace tarnwell::telemetry {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts `argv` as a child that dies with the test; `keep_fd` stays open in it.
pid_t spawn(const std::vector<std::string>& argv, int keep_fd = -1) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    if (keep_fd >= 0) fcntl(keep_fd, F_SETFD, 0);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

void end(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A private X server for one test, on the display number it chose.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        pid_ = spawn({TARNWELL_XVFB, "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset", "-screen",
                      "0", "640x480x24"},
                     fds[1]);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) end(pid_);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct X11Probe : ::testing::Test {
    Xvfb server;
    xcb_connection_t* x = nullptr;
    xcb_window_t root = 0;
    fs::path folder;
    std::vector<pid_t> children;

    void SetUp() override {
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        x = xcb_connect(server.display().c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(x), 0);
        root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        char pattern[] = "/tmp/tarnwell-probe-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        for (pid_t child : children) end(child);
        if (x != nullptr) xcb_disconnect(x);
        fs::remove_all(folder);
    }

    // A running copy of the child program under `name`; its executable's path.
    std::pair<pid_t, std::string> run_as(const std::string& name) {
        const fs::path copy = folder / name;
        fs::copy_file(TARNWELL_PROBE_CHILD, copy);
        fs::permissions(copy, fs::perms::owner_all);
        const pid_t pid = spawn({copy.string()});
        children.push_back(pid);
        // The child is ours once /proc shows the copy as its executable.
        for (int i = 0; i < 500 && fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec_) != copy; ++i) {
            std::this_thread::sleep_for(2ms);
        }
        return {pid, copy.string()};
    }

    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t a = reply->atom;
        std::free(reply);
        return a;
    }

    xcb_window_t window() {
        const xcb_window_t w = xcb_generate_id(x);
        xcb_create_window(x, XCB_COPY_FROM_PARENT, w, root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        return w;
    }
    void set_text(xcb_window_t w, const char* property, const char* type, const std::string& text) {
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, w, atom(property), atom(type), 8, text.size(), text.data());
    }
    void set_pid(xcb_window_t w, std::uint32_t pid) {
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    }
    void activate(xcb_window_t w) {
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &w);
        sync();
    }
    // Waits until the server has handled every request sent so far.
    void sync() { std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr)); }

    std::error_code ec_;
};

struct Expected {
    std::string name;
    std::optional<std::string> bundle;
    std::optional<std::string> title;
};

TEST_F(X11Probe, NamesTheActiveWindowsProcessAndTitle) {
    const auto [editor_pid, editor_path] = run_as("Editor.exe");
    const auto [foo_pid, foo_path] = run_as("Foo.EXE.exe");
    const std::string self = fs::read_symlink("/proc/self/exe").string();

    const xcb_window_t editor = window();
    set_pid(editor, editor_pid);
    set_text(editor, "_NET_WM_NAME", "UTF8_STRING", "main.cpp \u2014 Editor");
    set_text(editor, "WM_NAME", "STRING", "legacy title");
    const xcb_window_t foo = window();
    set_pid(foo, foo_pid);
    set_text(foo, "WM_NAME", "STRING", "caf\xe9");
    const xcb_window_t gone = window();
    set_pid(gone, 0x3FFFFFFF);  // no such process
    set_text(gone, "_NET_WM_NAME", "UTF8_STRING", "orphan");
    const xcb_window_t unnamed = window();  // no pid: the X-Resource client id names this test
    set_text(unnamed, "_NET_WM_NAME", "UTF8_STRING", "");

    struct Case {
        const char* rule;
        xcb_window_t window;
        Expected expected;
    } cases[] = {
        {"name without .exe, path, UTF-8 title preferred", editor, {"Editor", editor_path, "main.cpp \u2014 Editor"}},
        {"both endings trimmed, Latin-1 WM_NAME", foo, {"Foo", foo_path, "caf\u00e9"}},
        {"a process that cannot be read", gone, {"unknown", std::nullopt, "orphan"}},
        {"no _NET_WM_PID, empty title", unnamed, {fs::path(self).filename().string(), self, std::nullopt}},
    };
    X11Monitor probe(server.display());
    for (const Case& c : cases) {
        activate(c.window);
        const auto before = std::chrono::system_clock::now();
        auto app = probe.get_foreground_app();
        ASSERT_TRUE(app.ok()) << c.rule << ": " << app.error();
        EXPECT_EQ(app->app_name, c.expected.name) << c.rule;
        EXPECT_EQ(app->bundle_id, c.expected.bundle) << c.rule;
        EXPECT_EQ(app->window_title, c.expected.title) << c.rule;
        EXPECT_GE(app->active_since,
                  std::chrono::duration_cast<std::chrono::milliseconds>(before.time_since_epoch()).count())
            << c.rule;
    }
    EXPECT_EQ(probe.platform_name(), "linux-x11");
}

TEST_F(X11Probe, AMissingOrDestroyedActiveWindowFailsOnlyThatProbe) {
    X11Monitor probe(server.display());
    EXPECT_EQ(probe.get_foreground_app().error(), "No foreground window found") << "no _NET_ACTIVE_WINDOW at all";
    activate(XCB_NONE);
    EXPECT_EQ(probe.get_foreground_app().error(), "No foreground window found");

    const xcb_window_t doomed = window();
    set_text(doomed, "_NET_WM_NAME", "UTF8_STRING", "short-lived");
    activate(doomed);
    xcb_destroy_window(x, doomed);
    sync();
    auto failed = probe.get_foreground_app();
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "X11 reading _NET_WM_NAME failed with error code 3") << "BadWindow";

    const xcb_window_t next = window();
    set_text(next, "_NET_WM_NAME", "UTF8_STRING", "next");
    activate(next);
    auto recovered = probe.get_foreground_app();
    ASSERT_TRUE(recovered.ok()) << recovered.error();
    EXPECT_EQ(recovered->window_title, "next") << "the same probe goes on after the error";
}

TEST_F(X11Probe, WithoutADisplayEveryProbeFailsAndNothingElseHappens) {
    X11Monitor probe("/nonexistent/socket:0");
    EXPECT_EQ(probe.get_foreground_app().error(), "Cannot open the X11 display");
    EXPECT_EQ(probe.get_idle_seconds().error(), "Cannot open the X11 display");
}

TEST_F(X11Probe, IdleTimeFallsAfterAKeyPress) {
    X11Monitor probe(server.display());
    std::uint64_t idle = 0;
    for (int i = 0; i < 40 && idle < 1; ++i) {
        std::this_thread::sleep_for(100ms);
        auto seconds = probe.get_idle_seconds();
        ASSERT_TRUE(seconds.ok()) << seconds.error();
        idle = *seconds;
    }
    ASSERT_GE(idle, 1u);

    const xcb_keycode_t key = xcb_get_setup(x)->min_keycode + 30;
    xcb_test_fake_input(x, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(x, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, root, 0, 0, 0);
    sync();
    auto after = probe.get_idle_seconds();
    ASSERT_TRUE(after.ok()) << after.error();
    EXPECT_EQ(*after, 0u);
}

// One probe costs a few round trips to the server; a probe that reconnected or
// leaked replies would show here first.
TEST_F(X11Probe, OneProbeIsCheap) {
    const auto [pid, path] = run_as("Editor.exe");
    const xcb_window_t editor = window();
    set_pid(editor, pid);
    set_text(editor, "_NET_WM_NAME", "UTF8_STRING", "main.cpp");
    activate(editor);

    X11Monitor probe(server.display());
    std::vector<double> micros;
    for (int i = 0; i < 2000; ++i) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(probe.get_foreground_app().ok());
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const double median = micros[micros.size() / 2];
    const double p99 = micros[micros.size() * 99 / 100];
    RecordProperty("median_us", std::to_string(median));
    RecordProperty("p99_us", std::to_string(p99));
    std::printf("one X11 probe: median %.1f us, p99 %.1f us\n", median, p99);
    EXPECT_LT(median, 2000.0);
}

}  // namespace
}  // namespace tarnwell::telemetry
