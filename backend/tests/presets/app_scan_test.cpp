// The installed-application scan on trees built here: the Windows rules (program folders
// and Start Menu shortcuts) and the Linux source (/opt and the XDG desktop entries), both
// through the same rules, with link loops that must end, and files and trees that are not
// what an applications folder holds, which must neither stall nor exhaust the scan.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "presets/app_scan.h"
#include "presets/desktop_entry.h"

namespace tarnwell::presets {
inline void PrintTo(const InstalledApp& a, std::ostream* os) {
    *os << a.name << " | " << a.identifier << " | " << a.path << " | " << a.category.value_or("null") << " | "
        << (a.is_browser ? "browser" : "-");
}
}  // namespace tarnwell::presets

namespace tarnwell::testing {
namespace {

namespace fs = std::filesystem;
using presets::InstalledApp;
using presets::ScanSources;

TEST(ScanRules, NamesCategoriesAndIdentifiers) {
    struct Case {
        const char* name;
        const char* identifier;
        std::optional<std::string> category;
        bool browser;
    } cases[] = {
        {"Google Chrome", "google-chrome", "browser", true},
        {"Search Everything", "search-everything", "browser", true},  // "arc" inside a word
        {"Opera GX", "opera-gx", "browser", true},
        {"Visual Studio Code", "visual-studio-code", "editor", false},
        {"Android Studio", "android-studio", "editor", false},
        {"Microsoft Word", "microsoft-word", "office", false},
        {"Microsoft Office", "microsoft-office", std::nullopt, false},
        {"VLC media player", "vlc-media-player", "media", false},
        {"Microsoft Teams", "microsoft-teams", "communication", false},
        {"Telegram", "telegram", "communication", false},  // not the catalogue's "social"
        {"Alacritty", "alacritty", "terminal", false},
        {"GIMP 2.10", "gimp-2.10", "design", false},
        {"Foo  Bar", "foo--bar", std::nullopt, false},  // each blank becomes "-"
        {"ΩMEGA VIM\tX", "ωmega-vim\tx", "editor", false},  // full lower-casing; only blanks change
    };
    for (const Case& c : cases) {
        const InstalledApp app = presets::make_installed_app(c.name, "/p");
        EXPECT_EQ(app, (InstalledApp{c.name, c.identifier, "/p", c.category, c.browser})) << c.name;
        EXPECT_EQ(presets::categorize_app_name(c.name), c.category) << c.name;
        EXPECT_EQ(presets::is_browser_name(c.name), c.browser) << c.name;
    }
}

TEST(ScanRules, SortedByLowerCasedNameFirstDiscoveredKept) {
    std::vector<InstalledApp> apps;
    for (const auto& [name, path] : std::vector<std::pair<const char*, const char*>>{
             {"zoom", "1"}, {"Zoom", "2"}, {"Ab", "3"}, {"a", "4"}, {"éclair", "5"}, {"ZOOM", "6"}, {"b", "7"}}) {
        apps.push_back(presets::make_installed_app(name, path));
    }
    presets::sort_and_dedupe(apps);
    std::vector<std::string> kept;
    for (const auto& a : apps) kept.push_back(a.name + "@" + a.path);
    EXPECT_EQ(kept, (std::vector<std::string>{"a@4", "Ab@3", "b@7", "zoom@1", "éclair@5"}));
}

// A tree under the test's temporary folder, removed when the test ends.
class Tree {
public:
    explicit Tree(const std::string& name) : root_(fs::path(::testing::TempDir()) / ("tarnwell_scan_" + name)) {
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~Tree() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    fs::path path(const std::string& relative) const { return root_ / relative; }
    fs::path folder(const std::string& relative) const {
        fs::create_directories(path(relative));
        return path(relative);
    }
    fs::path file(const std::string& relative, const std::string& content = "") const {
        fs::create_directories(path(relative).parent_path());
        std::ofstream(path(relative), std::ios::binary) << content;
        return path(relative);
    }
    void link(const std::string& relative, const fs::path& target) const {
        fs::create_directories(path(relative).parent_path());
        fs::create_directory_symlink(target, path(relative));
    }
    std::string text(const std::string& relative) const { return path(relative).string(); }

private:
    fs::path root_;
};

std::vector<std::string> listed(const std::vector<InstalledApp>& apps, const Tree& tree) {
    std::vector<std::string> out;
    const std::string prefix = tree.path("").string();
    for (const auto& a : apps) {
        std::string where = a.path.rfind(prefix, 0) == 0 ? a.path.substr(prefix.size()) : a.path;
        out.push_back(a.name + " <- " + where);
    }
    return out;
}

TEST(WindowsScan, FoldersAndShortcuts) {
    Tree t("windows");
    for (const char* name : {"Windows Defender", "Windows NT", "WindowsPowerShell", "windows tools", "Common Files",
                             "Common Files (x86)", "Zoom", "Mozilla Firefox", "Bad\xff"}) {
        t.folder(std::string("pf/") + name);
    }
    t.folder("pf/Mozilla Firefox/nested");  // program folders are not descended into
    t.file("pf/readme.txt");
    t.file("pf/Tool.lnk");                      // a file lying in a program folder is never listed
    t.link("pf/Linked Program", t.folder("elsewhere/real program"));
    t.folder("pf86/Zoom");  // same name as in the first folder: the first stays
    t.folder("pf86/Steam");

    for (const char* name : {"Google Chrome.lnk", "Foo.LNK", "Uninstall Foo.lnk", "Foo Help.lnk", "Helpdesk.lnk",
                             "uninstall foo.lnk", "zoom.lnk", "notes.txt", ".lnk", "Bad\xff.lnk"}) {
        t.file(std::string("menu/") + name);
    }
    t.file("menu/A/B/C/Deep Tool.lnk");
    t.file("menu/Odd\xff/Visible.lnk");  // listed, its path's bad part replaced
    t.link("menu/A/B/Back to top", t.path("menu"));  // a loop through a link
    t.link("menu/A/Self", t.path("menu/A"));
    t.file("outside/Linked App.lnk");
    t.link("menu/Via Link", t.path("outside"));

    ScanSources sources;
    sources.program_folders = {t.path("pf"), t.path("pf86"), t.path("missing")};
    sources.shortcut_folders = {t.path("menu"), t.path("also missing")};
    const auto apps = presets::scan_installed_apps(sources);

    EXPECT_EQ(listed(apps, t), (std::vector<std::string>{
                                   "Common Files (x86) <- pf/Common Files (x86)",
                                   "Deep Tool <- menu/A/B/C/Deep Tool.lnk",
                                   "Google Chrome <- menu/Google Chrome.lnk",
                                   "Linked App <- menu/Via Link/Linked App.lnk",
                                   "Linked Program <- pf/Linked Program",
                                   "Mozilla Firefox <- pf/Mozilla Firefox",
                                   "Steam <- pf86/Steam",
                                   "uninstall foo <- menu/uninstall foo.lnk",
                                   "Visible <- menu/Odd\xEF\xBF\xBD/Visible.lnk",
                                   "windows tools <- pf/windows tools",
                                   "Zoom <- pf/Zoom",
                               }));
    const InstalledApp& chrome = apps[2];
    EXPECT_EQ(chrome, (InstalledApp{"Google Chrome", "google-chrome", t.text("menu/Google Chrome.lnk"), "browser",
                                    true}));
}

TEST(WindowsScan, SourcesOfTheMachine) {
    const ScanSources sources = presets::windows_scan_sources(fs::path("R"));
    EXPECT_EQ(sources.program_folders, (std::vector<fs::path>{"C:\\Program Files", "C:\\Program Files (x86)"}));
    EXPECT_EQ(sources.shortcut_folders,
              (std::vector<fs::path>{fs::path("R") / "Microsoft" / "Windows" / "Start Menu" / "Programs"}));
    EXPECT_TRUE(presets::windows_scan_sources(std::nullopt).shortcut_folders.empty())
        << "without the roaming folder the Start Menu is not read";
    EXPECT_TRUE(presets::scan_installed_apps(ScanSources{{"/nonexistent/a"}, {"/nonexistent/b"}, {"/nonexistent/c"}})
                    .empty());
}

std::string entry(const std::string& body) { return "[Desktop Entry]\n" + body; }

TEST(LinuxScan, OptAndDesktopEntries) {
    Tree t("linux");
    t.folder("opt/google");
    t.folder("opt/zoom");
    t.file("opt/not-a-folder");

    // The user's entries come first and shadow system files of the same id.
    t.file("home/applications/org.example.Editor.desktop", entry("Type=Application\nName=Text Editor\n"));
    t.file("home/applications/mozilla.desktop", entry("Type=Application\nName=Firefox\n"));
    t.file("home/applications/hidden-by-user.desktop", entry("Type=Application\nHidden=true\n"));
    t.file("home/applications/Zoom.desktop", entry("Type=Application\n"));  // named like /opt/zoom, which wins

    t.file("sys1/applications/org.example.Editor.desktop", entry("Type=Application\nName=Old Editor\n"));
    t.file("sys1/applications/hidden.desktop", entry("Type=Application\nName=Hidden App\nHidden=true\n"));
    t.file("sys1/applications/nodisplay.desktop", entry("Type=Application\nName=Helper\nNoDisplay=true\n"));
    t.file("sys1/applications/link.desktop", entry("Type=Link\nName=A Web Link\nURL=https://example.com\n"));
    t.file("sys1/applications/untyped.desktop", entry("Name=No Type\n"));
    t.file("sys1/applications/nameless-tool.desktop", entry("Type=Application\nExec=tool\n"));
    t.file("sys1/applications/localized.desktop",
           "# comment\n[Desktop Entry]\nName[de]=Rechner\nType = Application\nName = Calculator\n"
           "[Desktop Action new]\nName=New Calculation\n");
    t.file("sys1/applications/uninstaller.desktop", entry("Type=Application\nName=Uninstall Thing\n"));
    t.file("sys1/applications/kde/deep/konsole.desktop", entry("Type=Application\nName=Konsole\n"));
    t.file("sys1/applications/README", entry("Type=Application\nName=Not An Entry\n"));
    t.file("sys1/applications/upper.DESKTOP", entry("Type=Application\nName=Upper\n"));
    t.file("sys1/applications/no-group.desktop", "Type=Application\nName=Groupless\n");
    t.link("sys1/applications/kde/deep/loop", t.path("sys1/applications"));

    t.file("sys2/applications/firefox.desktop", entry("Type=Application\nName=Firefox\n"));
    t.file("sys2/applications/hidden-by-user.desktop", entry("Type=Application\nName=Shadowed\n"));
    t.file("sys2/applications/action-names.desktop",
           entry("Type=Application\nName=Media\\sPlayer\n[Desktop Action pause]\nName=Pause\n"));

    presets::LinuxScanEnvironment env;
    env.program_folder = t.path("opt");
    env.xdg_data_home = t.text("home");
    env.xdg_data_dirs = t.text("sys1") + ":relative/share:" + t.text("sys1") + "/:" + t.text("sys2");
    const auto apps = presets::scan_installed_apps(presets::linux_scan_sources(env));

    EXPECT_EQ(listed(apps, t), (std::vector<std::string>{
                                   "Calculator <- sys1/applications/localized.desktop",
                                   "Firefox <- home/applications/mozilla.desktop",
                                   "google <- opt/google",
                                   "Konsole <- sys1/applications/kde/deep/konsole.desktop",
                                   "Media Player <- sys2/applications/action-names.desktop",
                                   "nameless-tool <- sys1/applications/nameless-tool.desktop",
                                   "Text Editor <- home/applications/org.example.Editor.desktop",
                                   "zoom <- opt/zoom",
                               }));
    EXPECT_TRUE(apps[1].is_browser);
    EXPECT_EQ(apps[1].category, std::optional<std::string>("browser"));
}

TEST(LinuxScan, WhereTheEntriesAre) {
    struct Case {
        const char* what;
        std::optional<std::string> data_home, data_dirs, home;
        std::vector<fs::path> expected;
    } cases[] = {
        {"defaults", {}, {}, std::string("/home/u"),
         {"/home/u/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"}},
        {"empty values are unset", std::string(""), std::string(""), std::string("/home/u"),
         {"/home/u/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"}},
        {"relative entries are ignored", std::string("data"), std::string("/a::b:/c/"), std::string("/home/u"),
         {"/home/u/.local/share/applications", "/a/applications", "/c/applications"}},
        {"no home", {}, std::string("/a"), {}, {"/a/applications"}},
        {"data home set", std::string("/x"), std::string("/a"), std::string("/home/u"),
         {"/x/applications", "/a/applications"}},
    };
    for (const Case& c : cases) {
        presets::LinuxScanEnvironment env;
        env.xdg_data_home = c.data_home;
        env.xdg_data_dirs = c.data_dirs;
        env.home = c.home;
        const ScanSources sources = presets::linux_scan_sources(env);
        EXPECT_EQ(sources.program_folders, std::vector<fs::path>{"/opt"}) << c.what;
        EXPECT_EQ(sources.desktop_entry_folders, c.expected) << c.what;
        EXPECT_TRUE(sources.shortcut_folders.empty()) << c.what;
    }
}

TEST(LinuxScan, DesktopEntryKeys) {
    struct Case {
        const char* text;
        std::optional<std::string> name, type;
        bool no_display, hidden;
    } cases[] = {
        {"[Desktop Entry]\nName=A\\sB\\\\C\\x\nType=Application\n", "A B\\C\\x", "Application", false, false},
        {"[Desktop Entry]\r\nName=Win\r\nNoDisplay=true\r\n", "Win", {}, true, false},
        {"[Desktop Entry]\nHidden=True\nNoDisplay=false\n", {}, {}, false, false},  // only "true" is true
        {"[Other]\nName=X\n[Desktop Entry]\nName=Y\n", "Y", {}, false, false},
        {"[Desktop Entry]\nName=First\n[Desktop Entry]\nName=Second\n", "First", {}, false, false},
        {"[Desktop Entry]\n#Name=Commented\nName[fr]=Nom\nGenericName=Generic\n", {}, {}, false, false},
    };
    for (const Case& c : cases) {
        auto parsed = presets::parse_desktop_entry(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->name, c.name) << c.text;
        EXPECT_EQ(parsed->type, c.type) << c.text;
        EXPECT_EQ(parsed->no_display, c.no_display) << c.text;
        EXPECT_EQ(parsed->hidden, c.hidden) << c.text;
    }
    EXPECT_FALSE(presets::parse_desktop_entry("Name=No group\n").has_value());
}

// A scan on its own thread: one that blocks or runs on fails the test instead of stalling
// the suite. The program ends there, since a thread stuck in a read cannot be stopped; the
// reason goes to standard error, as standard output may be captured.
std::vector<InstalledApp> scan_within(const ScanSources& sources, std::chrono::seconds limit) {
    auto done = std::make_shared<std::promise<std::vector<InstalledApp>>>();
    std::future<std::vector<InstalledApp>> result = done->get_future();
    std::thread([sources, done] { done->set_value(presets::scan_installed_apps(sources)); }).detach();
    if (result.wait_for(limit) != std::future_status::ready) {
        std::fprintf(stderr, "Failure: the scan did not end within %lld s\n", static_cast<long long>(limit.count()));
        std::fflush(nullptr);
        std::_Exit(1);
    }
    return result.get();
}

TEST(LinuxScan, WhatIsNotADesktopEntryNeitherStallsNorExhaustsTheScan) {
    Tree t("not_entries");
    const auto apps = t.folder("home/applications");
    t.file("home/applications/ordinary.desktop", entry("Type=Application\nName=Ordinary\n"));
    ASSERT_EQ(::mkfifo(t.path("home/applications/stuck.desktop").c_str(), 0600), 0);
    fs::create_symlink("/dev/urandom", apps / "endless.desktop");
    fs::create_symlink("/dev/zero", apps / "zeros.desktop");
    std::string oversized = entry("Type=Application\nName=Oversized\n");
    oversized.resize(presets::kMaxDesktopEntryBytes + 1, '#');
    t.file("home/applications/oversized.desktop", oversized);
    t.file("home/applications/long-line.desktop",
           entry("Type=Application\nName=Long Line\nComment=" + std::string(presets::kMaxDesktopEntryLine, 'x')));
    // Flatpak exports its entries through file links, and folders are linked in too.
    fs::create_symlink(t.file("elsewhere/real.desktop", entry("Type=Application\nName=Linked Entry\n")),
                       apps / "linked.desktop");
    t.file("home/applications/kde/nested.desktop", entry("Type=Application\nName=Nested\n"));
    t.link("home/applications/kde/back", apps);
    // A link to a tree wider than a walk may list, sorted before an ordinary entry that must
    // still be found: the root's own entries are listed before anything below the link.
    for (std::size_t i = 0; i <= presets::kMaxScanEntriesPerRoot; ++i) t.file("wide/" + std::to_string(i));
    t.link("home/applications/usr", t.path("wide"));
    t.file("home/applications/zz-last.desktop", entry("Type=Application\nName=Zed Last\n"));

    // A chain of folders deeper than a walk goes, an entry in each.
    std::string folder = "sys/applications";
    std::vector<std::string> expected;
    for (std::size_t depth = 1; depth <= presets::kMaxScanDepth + 3; ++depth) {
        folder += "/d";
        const std::string name = "Depth " + std::string(depth < 10 ? "0" : "") + std::to_string(depth);
        t.file(folder + "/" + name + ".desktop", entry("Type=Application\nName=" + name + "\n"));
        if (depth <= presets::kMaxScanDepth) expected.push_back(name + " <- " + folder + "/" + name + ".desktop");
    }

    ScanSources sources;
    sources.desktop_entry_folders = {apps, t.path("sys/applications")};
    ::testing::internal::CaptureStdout();
    const auto started = std::chrono::steady_clock::now();
    const auto found = scan_within(sources, std::chrono::seconds(20));
    const auto took = std::chrono::steady_clock::now() - started;
    const std::string out = ::testing::internal::GetCapturedStdout();

    expected.insert(expected.end(), {
                                        "Linked Entry <- home/applications/linked.desktop",
                                        "Nested <- home/applications/kde/nested.desktop",
                                        "Ordinary <- home/applications/ordinary.desktop",
                                        "Zed Last <- home/applications/zz-last.desktop",
                                    });
    EXPECT_EQ(listed(found, t), expected);
    EXPECT_LT(took, std::chrono::seconds(5));
    for (const std::string& line : {
             "[Telemetry] Skipped " + t.text("home/applications/oversized.desktop") + ": larger than 1048576 bytes\n",
             "[Telemetry] Skipped " + t.text("home/applications/long-line.desktop") +
                 ": a line longer than 65536 bytes\n",
             "[Telemetry] Scanned only part of " + apps.string() +
                 ": it holds more than 20000 entries or folders more than 8 deep\n",
             "[Telemetry] Scanned only part of " + t.text("sys/applications") +
                 ": it holds more than 20000 entries or folders more than 8 deep\n",
         }) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\nnot in:\n" << out;
    }
}

TEST(LinuxScan, EntriesUpToTheBoundsAreRead) {
    Tree t("bounds");
    const std::string head = entry("Type=Application\nName=Head\n");
    const std::size_t room = presets::kMaxDesktopEntryBytes - head.size();
    const std::size_t comment = presets::kMaxDesktopEntryLine - std::string("Comment=").size();
    struct Case {
        const char* what;
        std::string text;
        bool file_read, text_parsed;  // a text has no size bound, only the line bound
    } cases[] = {
        {"as large as allowed", head + std::string(room, '\n'), true, true},
        {"one byte larger", head + std::string(room + 1, '\n'), false, true},
        {"a line as long as allowed", head + "Comment=" + std::string(comment, 'x'), true, true},
        {"a line one byte longer", head + "Comment=" + std::string(comment + 1, 'x'), false, false},
        {"a long line after the group ends", head + "[Desktop Action a]\nName=" + std::string(comment + 1, 'x'), true,
         true},
    };
    for (const Case& c : cases) {
        const fs::path file = t.file("entry.desktop", c.text);
        ::testing::internal::CaptureStdout();
        const auto read = presets::read_desktop_entry(file);
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(read.has_value(), c.file_read) << c.what;
        if (read) {
            EXPECT_EQ(read->name, std::optional<std::string>("Head")) << c.what;
        }
        EXPECT_EQ(presets::parse_desktop_entry(c.text).has_value(), c.text_parsed) << c.what;
    }
}

}  // namespace
}  // namespace tarnwell::testing
