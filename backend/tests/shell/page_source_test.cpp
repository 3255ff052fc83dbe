// The page's own origin in a release build and in a development build: only the
// latter accepts the Vite server, and only that exact origin.
#include "shell/page_source.h"
#include "shell/assets.h"

#include <gtest/gtest.h>

namespace tarnwell::shell {
namespace {

TEST(PageSource, TheDevelopmentServerIsThePagesOwnOnlyInADevelopmentBuild) {
    struct Case {
        const char* url;
        bool release;
        bool dev;
    } cases[] = {
        {"tarnwell://localhost/index.html", true, true},
        {"http://localhost:1420/", false, true},
        {"http://localhost:1420/src/main.tsx?t=1", false, true},
        {"http://localhost:1420", false, true},
        {"http://localhost:14200/", false, false},
        {"http://localhost:1420.evil/", false, false},
        {"http://localhost:1420@evil/", false, false},
        {"https://localhost:1420/", false, false},
        {"ws://localhost:1420/", false, false},
        {"http://127.0.0.1:1420/", false, false},
        {"http://localhost/", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_page_url(c.url, PageSource::embedded), c.release) << c.url;
        EXPECT_EQ(is_page_url(c.url, PageSource::dev_server), c.dev) << c.url;
    }
}

TEST(PageSource, StartPageAndPolicyFollowTheSource) {
    EXPECT_EQ(start_page_url("index.html", PageSource::embedded), "tarnwell://localhost/index.html");
    EXPECT_EQ(start_page_url("index.html", PageSource::dev_server), "http://localhost:1420/");

    // A release page may reach nothing of the development server; a development page
    // needs its hot-reload socket.
    EXPECT_EQ(page_content_security_policy(PageSource::embedded), content_security_policy());
    EXPECT_EQ(page_content_security_policy(PageSource::embedded).find("1420"), std::string_view::npos);
    EXPECT_NE(page_content_security_policy(PageSource::dev_server).find("connect-src 'self' ws://localhost:1420"),
              std::string_view::npos);
}

}  // namespace
}  // namespace tarnwell::shell
