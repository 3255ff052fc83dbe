// The 32 x 32 RGBA window icon (4,096 bytes), rendered once with a one-pixel
// soft edge on the square's corners and on both sides of the ring.
#include "shell/gtk/icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tarnwell::shell::gtk {
namespace {

constexpr int kSize = 32;
constexpr std::array<double, 3> kInk{0x0f, 0x17, 0x20};
constexpr std::array<double, 3> kTeal{0x2d, 0xd4, 0xbf};

double coverage(double signed_distance) { return std::clamp(0.5 - signed_distance, 0.0, 1.0); }

std::array<std::uint8_t, kSize * kSize * 4> render() {
    std::array<std::uint8_t, kSize * kSize * 4> pixels{};
    constexpr double kCorner = 7.0, kRingRadius = 9.5, kRingHalfWidth = 2.0;
    const double centre = kSize / 2.0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Rounded square: distance to the inner rectangle, minus the corner radius.
            const double qx = std::max(std::abs(px - centre) - (centre - kCorner), 0.0);
            const double qy = std::max(std::abs(py - centre) - (centre - kCorner), 0.0);
            const double square = coverage(std::hypot(qx, qy) - kCorner);
            const double ring = coverage(std::abs(std::hypot(px - centre, py - centre) - kRingRadius) - kRingHalfWidth);
            std::uint8_t* out = &pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
            for (int c = 0; c < 3; ++c) {
                out[c] = static_cast<std::uint8_t>(std::lround(kInk[c] + (kTeal[c] - kInk[c]) * ring));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(255.0 * square));
        }
    }
    return pixels;
}

}  // namespace

GdkPixbuf* window_icon() {
    static const auto pixels = render();
    return gdk_pixbuf_new_from_data(pixels.data(), GDK_COLORSPACE_RGB, TRUE, 8, kSize, kSize, kSize * 4, nullptr,
                                    nullptr);
}

}  // namespace tarnwell::shell::gtk
