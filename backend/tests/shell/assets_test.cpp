// How the embedded files are found and labelled.
#include "shell/assets.h"

#include <gtest/gtest.h>

namespace tarnwell::shell {
namespace {

constexpr EmbeddedFile kFiles[] = {
    {"/index.html", "<!doctype html>"},
    {"/assets/index-Ab12.js", "export {}"},
    {"/assets/index-Cd34.css", "body{}"},
};

TEST(EmbeddedAssets, PathsMatchExactlyAndTheRootServesThePage) {
    struct Case {
        const char* request;
        const char* found;  // nullptr: not found
    } cases[] = {
        {"/", "/index.html"},
        {"", "/index.html"},
        {"/index.html", "/index.html"},
        {"/assets/index-Ab12.js", "/assets/index-Ab12.js"},
        {"/assets/INDEX-Ab12.js", nullptr},
        {"/assets/", nullptr},
        {"/assets/../index.html", nullptr},
        {"index.html", nullptr},
    };
    for (const Case& c : cases) {
        const EmbeddedFile* file = find_asset(kFiles, c.request);
        if (c.found == nullptr) {
            EXPECT_EQ(file, nullptr) << c.request;
        } else {
            ASSERT_NE(file, nullptr) << c.request;
            EXPECT_EQ(file->path, c.found);
        }
    }
}

TEST(EmbeddedAssets, ContentTypesByExtension) {
    struct Case {
        const char* path;
        const char* type;
    } cases[] = {
        {"/index.html", "text/html; charset=utf-8"},
        {"/assets/index-Ab12.js", "text/javascript; charset=utf-8"},
        {"/assets/index-Cd34.css", "text/css; charset=utf-8"},
        {"/logo.svg", "image/svg+xml"},
        {"/data.bin", "application/octet-stream"},
        {"/noextension", "application/octet-stream"},
    };
    for (const Case& c : cases) EXPECT_EQ(content_type_for(c.path), c.type) << c.path;
}

}  // namespace
}  // namespace tarnwell::shell
