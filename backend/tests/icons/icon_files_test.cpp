// The rendered icon files are there at the sizes the bundles name, each container
// holds the sizes it is rendered with, and the window's compiled-in icon is the
// 32 x 32 file pixel for pixel.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "shell/gtk/icon.h"

namespace tarnwell::testing {
namespace {

const std::string kIconDir = TARNWELL_ICON_DIR;

std::string read_file(const std::string& name) {
    std::ifstream in(kIconDir + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t big_endian32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::uint32_t little_endian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(b[at + i]);
    return value;
}

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int bit_depth = 0, colour_type = 0;
};

// The IHDR chunk, which a PNG must have first; zeros for anything else.
PngHeader png_header(std::string_view data) {
    if (data.size() < 26 || !data.starts_with(kPngSignature) || data.substr(12, 4) != "IHDR") return {};
    return {big_endian32(data, 16), big_endian32(data, 20), static_cast<unsigned char>(data[24]),
            static_cast<unsigned char>(data[25])};
}

TEST(IconFiles, PngsAreRgbaAtTheirNamedSizes) {
    constexpr int kRgba = 6;
    for (const auto& [name, size] : std::map<std::string, std::uint32_t>{
             {"32x32.png", 32}, {"128x128.png", 128}, {"128x128@2x.png", 256}}) {
        const PngHeader header = png_header(read_file(name));
        EXPECT_EQ(header.width, size) << name;
        EXPECT_EQ(header.height, size) << name;
        EXPECT_EQ(header.bit_depth, 8) << name;
        EXPECT_EQ(header.colour_type, kRgba) << name;
    }
}

// Every image of the .ico: the directory's size (0 stands for 256) must agree with
// the image it points at, a PNG or a bitmap whose header counts the mask rows too.
TEST(IconFiles, IcoHoldsSixteenToTwoHundredFiftySix) {
    const std::string ico = read_file("icon.ico");
    ASSERT_GE(ico.size(), 6u);
    ASSERT_EQ(little_endian(ico, 0, 2), 0u);
    ASSERT_EQ(little_endian(ico, 2, 2), 1u);
    const std::uint32_t count = little_endian(ico, 4, 2);
    ASSERT_GE(ico.size(), 6 + 16 * count);
    std::set<std::uint32_t> sizes;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::uint32_t width = little_endian(ico, entry, 1) ? little_endian(ico, entry, 1) : 256;
        const std::uint32_t height = little_endian(ico, entry + 1, 1) ? little_endian(ico, entry + 1, 1) : 256;
        const std::uint32_t length = little_endian(ico, entry + 8, 4);
        const std::uint32_t offset = little_endian(ico, entry + 12, 4);
        ASSERT_LE(std::size_t{offset} + length, ico.size()) << "entry " << i;
        const std::string_view image = std::string_view(ico).substr(offset, length);
        if (image.starts_with(kPngSignature)) {
            EXPECT_EQ(png_header(image).width, width) << "entry " << i;
            EXPECT_EQ(png_header(image).height, height) << "entry " << i;
        } else {
            ASSERT_GE(image.size(), 12u);
            EXPECT_EQ(little_endian(image, 4, 4), width) << "entry " << i;
            EXPECT_EQ(little_endian(image, 8, 4), 2 * height) << "entry " << i;
        }
        EXPECT_EQ(width, height) << "entry " << i;
        sizes.insert(width);
    }
    EXPECT_EQ(sizes, (std::set<std::uint32_t>{16, 32, 48, 256}));
}

// The .icns elements by type; the PNG-coded ones must be the size their type says.
TEST(IconFiles, IcnsHoldsSixteenToFiveHundredTwelve) {
    const std::map<std::string, std::uint32_t> kTypeSizes{
        {"is32", 16}, {"il32", 32}, {"it32", 128}, {"ic07", 128}, {"ic08", 256}, {"ic09", 512}, {"ic10", 1024}};
    const std::string icns = read_file("icon.icns");
    ASSERT_GE(icns.size(), 8u);
    ASSERT_EQ(icns.substr(0, 4), "icns");
    ASSERT_EQ(big_endian32(icns, 4), icns.size());
    std::set<std::uint32_t> sizes;
    for (std::size_t at = 8; at < icns.size();) {
        ASSERT_LE(at + 8, icns.size());
        const std::string type = icns.substr(at, 4);
        const std::uint32_t length = big_endian32(icns, at + 4);
        ASSERT_GE(length, 8u) << type;
        ASSERT_LE(at + length, icns.size()) << type;
        if (const auto known = kTypeSizes.find(type); known != kTypeSizes.end()) {
            const std::string_view image = std::string_view(icns).substr(at + 8, length - 8);
            if (image.starts_with(kPngSignature)) {
                EXPECT_EQ(png_header(image).width, known->second) << type;
            }
            sizes.insert(known->second);
        }
        at += length;
    }
    EXPECT_EQ(sizes, (std::set<std::uint32_t>{16, 32, 128, 256, 512}));
}

TEST(IconFiles, WindowIconIsThe32PixelFile) {
    GError* error = nullptr;
    GdkPixbuf* file = gdk_pixbuf_new_from_file((kIconDir + "/32x32.png").c_str(), &error);
    ASSERT_NE(file, nullptr) << error->message;
    GdkPixbuf* compiled = shell::gtk::window_icon();
    ASSERT_EQ(gdk_pixbuf_get_width(compiled), 32);
    ASSERT_EQ(gdk_pixbuf_get_height(compiled), 32);
    ASSERT_EQ(gdk_pixbuf_get_n_channels(compiled), 4);
    ASSERT_EQ(gdk_pixbuf_get_n_channels(file), 4);
    for (int y = 0; y < 32; ++y) {
        const std::string_view want(
            reinterpret_cast<const char*>(gdk_pixbuf_read_pixels(file)) + y * gdk_pixbuf_get_rowstride(file), 128);
        const std::string_view got(
            reinterpret_cast<const char*>(gdk_pixbuf_read_pixels(compiled)) + y * gdk_pixbuf_get_rowstride(compiled),
            128);
        EXPECT_EQ(got, want) << "row " << y;
    }
    g_object_unref(compiled);
    g_object_unref(file);
}

}  // namespace
}  // namespace tarnwell::testing
