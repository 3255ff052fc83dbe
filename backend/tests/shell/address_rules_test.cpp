// Which addresses leave the application: the opener's allowed schemes, parsed
// rather than prefix-matched, and what counts as the app's own origin.
#include "shell/opener.h"
#include "shell/origin.h"

#include <gtest/gtest.h>

namespace tarnwell::shell {
namespace {

TEST(OpenableUrl, OnlyWebMailAndPhoneAddresses) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://twitter.com/intent/tweet?text=Focus%20done", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/", true},
        {"https://user@host:8443/p", true},
        {"https://[::1]:8080/", true},
        {"mailto:someone@example.com", true},
        {"tel:+4712345678", true},
        {"", false},
        {"https:evil.com", false},
        {"https:///path", false},
        {"https://user@/x", false},
        {"https://:443/", false},
        {"https://[::1/", false},
        {"mailto:", false},
        {"https.evil://x", false},
        {"httpsx://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"tarnwell://localhost/index.html", false},
        {"/usr/bin/xterm", false},
        {"1http://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nx", false},
        {" https://example.com", false},
    };
    for (const Case& c : cases) {
        Status s = check_openable_url(c.url);
        EXPECT_EQ(s.ok(), c.allowed) << c.url;
        if (!s.ok()) {
            EXPECT_EQ(s.error(), std::string("Not allowed to open \"") + c.url + "\"");
        }
    }
}

TEST(AppOrigin, ExactlyTheAppsSchemeAndHost) {
    struct Case {
        const char* url;
        bool own;
    } cases[] = {
        {"tarnwell://localhost", true},
        {"tarnwell://localhost/", true},
        {"tarnwell://localhost/assets/index-1.js?x=1", true},
        {"tarnwell://localhost.evil/", false},
        {"tarnwell://localhost:8080/", false},
        {"tarnwell://localhost@evil/", false},
        {"tarnwell://other/", false},
        {"https://localhost/", false},
        {"about:blank", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_app_url(c.url), c.own) << c.url;
}

}  // namespace
}  // namespace tarnwell::shell
