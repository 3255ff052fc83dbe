// A small Windows program around the foreground probe: it prints what the
// probe sees once. Built by the mingw cross build so that the probe is linked
// against the real Win32 import libraries; on a Windows machine it is also a
// quick way to see what the monitor would report.
#include <cstdio>

#include "telemetry/platform/windows/windows_monitor.h"

int main() {
    tarnwell::telemetry::WindowsMonitor probe;
    std::printf("platform: %s\n", probe.platform_name().c_str());
    auto app = probe.get_foreground_app();
    if (!app) {
        std::printf("foreground: error: %s\n", app.error().c_str());
    } else {
        std::printf("foreground: %s\n  path: %s\n  title: %s\n  at: %lld\n", app->app_name.c_str(),
                    app->bundle_id.value_or("(none)").c_str(), app->window_title.value_or("(none)").c_str(),
                    static_cast<long long>(app->active_since));
    }
    auto idle = probe.get_idle_seconds();
    if (!idle) {
        std::printf("idle: error: %s\n", idle.error().c_str());
    } else {
        std::printf("idle: %llu s\n", static_cast<unsigned long long>(*idle));
    }
    return 0;
}
