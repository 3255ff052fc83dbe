// Time of one installed-application scan over 2,000 desktop entries, laid out as a Linux
// desktop has them: a user folder with a few hundred, two system folders with the rest,
// some in vendor sub-folders, each entry carrying the translated names and comments that
// real ones do, a tenth of them hidden or not applications, and a few dozen folders in
// /opt. Warm file-system cache; reported per scan.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "presets/app_scan.h"

namespace {

namespace fs = std::filesystem;
using namespace tarnwell;

constexpr int kEntries = 2000;

std::string desktop_entry(int n) {
    static const char* langs[] = {"ar", "bg", "ca", "cs", "da", "de", "el", "es", "et", "fi", "fr", "he",
                                  "hu", "it", "ja", "ko", "lt", "nl", "pl", "pt", "ro", "ru", "sk", "sv",
                                  "tr", "uk", "vi", "zh_CN", "zh_TW", "pt_BR"};
    const std::string name = "Application " + std::to_string(n);
    std::string text = "[Desktop Entry]\nVersion=1.0\n";
    text += n % 10 == 3 ? "Type=Link\n" : "Type=Application\n";
    text += "Name=" + name + "\nGenericName=Tool\nComment=Does the work of tool " + std::to_string(n) + "\n";
    for (const char* lang : langs) {
        text += std::string("Name[") + lang + "]=" + name + " (" + lang + ")\n";
        text += std::string("Comment[") + lang + "]=Translated comment for tool " + std::to_string(n) + "\n";
    }
    text += "Exec=/usr/bin/tool" + std::to_string(n) + " %U\nIcon=tool" + std::to_string(n) + "\n";
    text += "Terminal=false\nCategories=Utility;Development;\nStartupNotify=true\n";
    if (n % 10 == 7) text += "NoDisplay=true\n";
    text += "Actions=new-window;\n\n[Desktop Action new-window]\nName=New Window\nExec=/usr/bin/tool --new\n";
    return text;
}

struct Fixture {
    fs::path root = fs::temp_directory_path() / "tarnwell_app_scan_bench";
    presets::ScanSources sources;

    Fixture() {
        fs::remove_all(root);
        const fs::path user = root / "home" / "applications";
        const fs::path system1 = root / "usr-local" / "applications";
        const fs::path system2 = root / "usr" / "applications";
        for (int n = 0; n < kEntries; ++n) {
            fs::path folder = n < 300 ? user : n < 600 ? system1 : system2;
            if (n % 25 == 0) folder /= "vendor" + std::to_string(n % 4);
            fs::create_directories(folder);
            std::ofstream(folder / ("org.example.tool" + std::to_string(n) + ".desktop")) << desktop_entry(n);
        }
        for (int n = 0; n < 40; ++n) fs::create_directories(root / "opt" / ("package" + std::to_string(n)));
        presets::LinuxScanEnvironment env;
        env.program_folder = root / "opt";
        env.xdg_data_home = (root / "home").string();
        env.xdg_data_dirs = (root / "usr-local").string() + ":" + (root / "usr").string();
        sources = presets::linux_scan_sources(env);
    }
    ~Fixture() { fs::remove_all(root); }
};

void BM_ScanTwoThousandDesktopEntries(benchmark::State& state) {
    static Fixture fixture;
    std::size_t found = 0;
    for (auto _ : state) {
        auto apps = presets::scan_installed_apps(fixture.sources);
        found = apps.size();
        benchmark::DoNotOptimize(apps);
    }
    state.counters["apps"] = static_cast<double>(found);
}
BENCHMARK(BM_ScanTwoThousandDesktopEntries)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
