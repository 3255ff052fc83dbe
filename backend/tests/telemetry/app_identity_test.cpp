// How a probe names an application: the executable's file name without its
// ".exe"/".EXE" endings, the fallbacks, and the text conversions the probes use.
#include <gtest/gtest.h>

#include "telemetry/platform/app_identity.h"

namespace tarnwell::telemetry {
namespace {

TEST(AppIdentity, NameIsTheFileNameWithoutItsExeEndings) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"/usr/bin/code", "code"},
        {"/opt/apps/Editor.exe", "Editor"},
        {"/opt/apps/EDITOR.EXE", "EDITOR"},
        {"/opt/apps/Foo.EXE.exe", "Foo"},
        {"/opt/apps/Foo.exe.EXE", "Foo.exe"},
        {"/opt/apps/tool.exe.exe", "tool"},
        {"/opt/apps/Mixed.Exe", "Mixed.Exe"},
        {"/opt/apps/.exe", ""},
        {"/", "unknown"},
        {"", "unknown"},
        {"/opt/apps/", "apps"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app_name_from_path(c.path), c.name) << c.path;
    }
    EXPECT_EQ(app_name_from_path("/a/Code.exe"), app_name_from_path("/b/Code.exe")) << "one name for two folders";
}

TEST(AppIdentity, Utf16BecomesUtf8WithLoneSurrogatesReplaced) {
    EXPECT_EQ(utf16_to_utf8(u"Caf\u00e9 \u2014 \U0001F600"), "Caf\u00e9 \u2014 \U0001F600");
    const char16_t lone_high[] = {u'a', 0xD83D, u'b', 0};
    const char16_t lone_low[] = {0xDE00, u'c', 0};
    const char16_t high_at_end[] = {u'd', 0xD83D, 0};
    EXPECT_EQ(utf16_to_utf8(lone_high), "a\uFFFDb");
    EXPECT_EQ(utf16_to_utf8(lone_low), "\uFFFDc");
    EXPECT_EQ(utf16_to_utf8(high_at_end), "d\uFFFD");
    EXPECT_EQ(latin1_to_utf8("caf\xe9"), "caf\u00e9");
}

}  // namespace
}  // namespace tarnwell::telemetry
