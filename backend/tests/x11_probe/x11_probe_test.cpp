// The X11 foreground probe against a real X server. Each test starts its own
// Xvfb on a display it picks itself, with no window manager. Windows belong to
// child processes (copies of a small program under application names) or to
// the test itself; the test sets their titles and _NET_WM_PID, truthful or not,
// and writes the root's _NET_ACTIVE_WINDOW as a window manager would.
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

// Starts `argv` as a child that dies with the test; `keep_fd` stays open in it,
// and its standard output goes to `output_fd` (else nowhere).
pid_t spawn(const std::vector<std::string>& argv, int keep_fd = -1, int output_fd = -1) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    if (keep_fd >= 0) fcntl(keep_fd, F_SETFD, 0);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(output_fd >= 0 ? output_fd : devnull, STDOUT_FILENO);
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

// Reads the child's line on `fd` and closes it; empty when the child ended first.
std::string line_from(int fd) {
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
    close(fd);
    return line;
}

// A private X server for one test, on the display number it chose; `extra`
// arguments come last.
class Xvfb {
public:
    explicit Xvfb(const std::vector<std::string>& extra = {}) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        std::vector<std::string> argv{TARNWELL_XVFB, "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp",
                                      "-noreset", "-screen", "0", "640x480x24"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        pid_ = spawn(argv, fds[1]);
        close(fds[1]);
        const std::string number = line_from(fds[0]);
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

// A child program's copy: its process, its executable, and the window it
// shows, if it was asked for one.
struct Child {
    pid_t pid;
    std::string path;
    xcb_window_t window = XCB_NONE;
};

struct X11Probe : ::testing::Test {
    explicit X11Probe(const std::vector<std::string>& server_arguments = {}) : server(server_arguments) {}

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

    // A running copy under `name` that has shown a window of its own, titled
    // `title`, on `display` (by default the test's server, through its local
    // socket) with its true _NET_WM_PID, and made it the active window.
    Child window_of(const std::string& name, const std::string& title, std::string display = {}) {
        const fs::path copy = copy_child(name);
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return {};
        setenv("DISPLAY", (display.empty() ? server.display() : display).c_str(), 1);
        const pid_t pid = spawn({copy.string(), title}, -1, fds[1]);
        close(fds[1]);
        children.push_back(pid);
        if (line_from(fds[0]) != "ready") {
            ADD_FAILURE() << name << " showed no window";
            return {pid, copy.string()};
        }
        // The child made its window active before it said so.
        auto* reply = xcb_get_property_reply(
            x, xcb_get_property(x, 0, root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
        const xcb_window_t shown = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return {pid, copy.string(), shown};
    }

    fs::path copy_child(const std::string& name) {
        const fs::path copy = folder / name;
        fs::copy_file(TARNWELL_PROBE_CHILD, copy);
        fs::permissions(copy, fs::perms::owner_all);
        return copy;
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
    void remove(xcb_window_t w, const char* property) { xcb_delete_property(x, w, atom(property)); }
    void set_pid(xcb_window_t w, std::uint32_t pid) {
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    }
    void activate(xcb_window_t w) {
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &w);
        sync();
    }
    // Waits until the server has handled every request sent so far.
    void sync() { std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr)); }
};

struct Expected {
    std::string name;
    std::optional<std::string> bundle;
    std::optional<std::string> title;
};

// Probes each case's window in turn, as the active window.
template <typename Fixture, typename Case>
void expect_probed(Fixture& test, X11Monitor& probe, const Case& cases) {
    for (const auto& c : cases) {
        test.activate(c.window);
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
}

struct Case {
    const char* rule;
    xcb_window_t window;
    Expected expected;
};

TEST_F(X11Probe, NamesTheActiveWindowsProcessAndTitle) {
    const Child editor = window_of("Editor.exe", "main.cpp \u2014 Editor");
    set_text(editor.window, "WM_NAME", "STRING", "legacy title");
    const Child foo = window_of("Foo.EXE.exe", "");
    remove(foo.window, "_NET_WM_NAME");
    set_text(foo.window, "WM_NAME", "STRING", "caf\xe9");
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const xcb_window_t own = window();  // made by this test, with no _NET_WM_PID
    set_text(own, "_NET_WM_NAME", "UTF8_STRING", "");

    const Case cases[] = {
        {"name without .exe, path, UTF-8 title preferred", editor.window,
         {"Editor", editor.path, "main.cpp \u2014 Editor"}},
        {"both endings trimmed, Latin-1 WM_NAME", foo.window, {"Foo", foo.path, "caf\u00e9"}},
        {"no _NET_WM_PID, empty title", own, {fs::path(self).filename().string(), self, std::nullopt}},
    };
    X11Monitor probe(server.display());
    expect_probed(*this, probe, cases);
    EXPECT_EQ(probe.platform_name(), "linux-x11");
}

// _NET_WM_PID is only what someone wrote on the window; the server knows which
// process made it.
TEST_F(X11Probe, AWrongNetWmPidDoesNotRenameTheWindowsOwner) {
    const Child writer = window_of("Writer.exe", "draft");
    const Child reader = window_of("Reader.exe", "book");
    const struct {
        const char* rule;
        std::uint32_t claimed;
    } claims[] = {
        {"the init process", 1},
        {"a neighbour's pid", static_cast<std::uint32_t>(reader.pid)},
        {"no such process", 0x3FFFFFFF},
        {"zero", 0},
    };
    X11Monitor probe(server.display());
    for (const auto& claim : claims) {
        set_pid(writer.window, claim.claimed);
        activate(writer.window);
        auto app = probe.get_foreground_app();
        ASSERT_TRUE(app.ok()) << claim.rule << ": " << app.error();
        EXPECT_EQ(app->app_name, "Writer") << claim.rule;
        EXPECT_EQ(app->bundle_id, writer.path) << claim.rule;
    }
}

// Where the server names no process, _NET_WM_PID is all there is, and is believed.
struct X11ProbeWithoutXResource : X11Probe {
    X11ProbeWithoutXResource() : X11Probe({"-extension", "X-Resource"}) {}
};

TEST_F(X11ProbeWithoutXResource, NamesTheProcessOfNetWmPid) {
    const Child editor = window_of("Editor.exe", "main.cpp");
    const Child other = window_of("Other.exe", "other");
    const xcb_window_t claiming = window();
    set_pid(claiming, other.pid);
    set_text(claiming, "_NET_WM_NAME", "UTF8_STRING", "claims");
    const xcb_window_t orphan = window();
    set_pid(orphan, 0x3FFFFFFF);
    set_text(orphan, "_NET_WM_NAME", "UTF8_STRING", "orphan");
    const xcb_window_t titled = window();
    set_text(titled, "_NET_WM_NAME", "UTF8_STRING", "Anonymous");
    const xcb_window_t bare = window();

    const Case cases[] = {
        {"the owner's own _NET_WM_PID", editor.window, {"Editor", editor.path, "main.cpp"}},
        {"another process's pid", claiming, {"Other", other.path, "claims"}},
        {"a process that cannot be read", orphan, {"unknown", std::nullopt, "orphan"}},
        {"no _NET_WM_PID: the title", titled, {"Anonymous", std::nullopt, "Anonymous"}},
        {"no _NET_WM_PID and no title", bare, {"Unknown", std::nullopt, std::nullopt}},
    };
    X11Monitor probe(server.display());
    expect_probed(*this, probe, cases);
}

struct X11ProbeOverTcp : X11Probe {
    X11ProbeOverTcp() : X11Probe({"-listen", "tcp"}) {}
};

TEST_F(X11ProbeOverTcp, AClientThatIsNotLocalIsNamedByItsNetWmPid) {
    const Child remote = window_of("Remote.exe", "far", "127.0.0.1" + server.display());
    X11Monitor probe(server.display());
    auto app = probe.get_foreground_app();
    ASSERT_TRUE(app.ok()) << app.error();
    EXPECT_EQ(app->app_name, "Remote");

    set_pid(remote.window, 0x3FFFFFFF);
    activate(remote.window);
    app = probe.get_foreground_app();
    ASSERT_TRUE(app.ok()) << app.error();
    EXPECT_EQ(app->app_name, "unknown") << "the name came from _NET_WM_PID";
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
    window_of("Editor.exe", "main.cpp");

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
