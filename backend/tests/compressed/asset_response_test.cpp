// The front end as the program carries it: every embedded file decompresses to the
// bytes the front-end build wrote, and a damaged file is answered with an error
// page, never with part of the file.
#include "shell/compressed/asset_response.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "shell/embedded_files.h"

namespace tarnwell::shell {
namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string compress(std::string_view text) {
    std::string out(BrotliEncoderMaxCompressedSize(text.size()), '\0');
    std::size_t size = out.size();
    EXPECT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                      reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                                      reinterpret_cast<std::uint8_t*>(out.data())));
    out.resize(size);
    return out;
}

TEST(EmbeddedFrontEnd, EveryFileDecompressesToWhatTheBuildWrote) {
    const std::filesystem::path dist = TARNWELL_DIST_DIR;
    std::set<std::string> on_disk;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dist)) {
        if (entry.is_regular_file()) on_disk.insert("/" + entry.path().lexically_relative(dist).generic_string());
    }
    ASSERT_TRUE(on_disk.contains("/index.html"));

    std::set<std::string> embedded;
    for (const EmbeddedFile& file : embedded_frontend_files()) {
        embedded.insert(std::string(file.path));
        const Result<std::string> body = brotli_decompress(file.compressed, file.size);
        ASSERT_TRUE(body.ok()) << file.path << ": " << body.error();
        EXPECT_TRUE(*body == read_file(dist / std::string(file.path.substr(1)))) << file.path;
        // The script and the style sheet are what compression is for.
        if (file.path.ends_with(".js") || file.path.ends_with(".css")) {
            EXPECT_LT(file.compressed.size(), file.size / 2) << file.path;
        }
    }
    EXPECT_EQ(embedded, on_disk);
}

TEST(EmbeddedFrontEnd, AnyDamageIsAnErrorAndNeverPartOfTheFile) {
    const std::string text = "<!doctype html><title>Tarnwell</title>" + std::string(300, 'x') + "<p>end</p>";
    const std::string good = compress(text);
    ASSERT_GT(good.size(), 8u);
    std::string flipped_header = good;
    flipped_header[0] = static_cast<char>(0xff);
    struct Case {
        const char* name;
        std::string compressed;
        std::size_t size;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2), text.size()},
        {"last byte missing", good.substr(0, good.size() - 1), text.size()},
        {"empty", "", text.size()},
        {"not Brotli", "<!doctype html>", 15},
        {"damaged header", flipped_header, text.size()},
        {"data after the end", good + "x", text.size()},
        {"longer than recorded", good, text.size() - 1},
        {"shorter than recorded", good, text.size() + 1},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(brotli_decompress(c.compressed, c.size).ok()) << c.name;
        const EmbeddedFile file{"/index.html", c.compressed, c.size};
        const AssetResponse response = asset_response(&file);
        EXPECT_EQ(response.status, 500) << c.name;
        EXPECT_EQ(response.type, "text/plain; charset=utf-8") << c.name;
        EXPECT_EQ(response.body, "Internal server error") << c.name;
    }
}

TEST(EmbeddedFrontEnd, ResponsesForAFileAnEmptyFileAndNoFile) {
    const std::string script = "export const answer = 42;\n";
    const std::string compressed_script = compress(script);
    const std::string compressed_empty = compress("");
    const EmbeddedFile script_file{"/assets/index-Ab12.js", compressed_script, script.size()};
    const EmbeddedFile empty_file{"/empty.txt", compressed_empty, 0};
    struct Case {
        const EmbeddedFile* file;
        int status;
        const char* type;
        std::string body;
    } cases[] = {
        {&script_file, 200, "text/javascript; charset=utf-8", script},
        {&empty_file, 200, "text/plain; charset=utf-8", ""},
        {nullptr, 404, "text/plain; charset=utf-8", "Not found"},
    };
    for (const Case& c : cases) {
        const AssetResponse response = asset_response(c.file);
        EXPECT_EQ(response.status, c.status) << c.body;
        EXPECT_EQ(response.type, c.type) << c.body;
        EXPECT_EQ(response.body, c.body);
    }
}

}  // namespace
}  // namespace tarnwell::shell
