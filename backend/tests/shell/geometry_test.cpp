// The corrections every window number gets before it reaches the window system.
#include "shell/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarnwell::shell {
namespace {

constexpr SizeLimits kLimits{100, 80, 800, 900};

TEST(WindowGeometry, NonFiniteNumbersAreRejected) {
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(is_finite_pair(320, 80));
    EXPECT_TRUE(is_finite_pair(-1e300, 0));
    EXPECT_FALSE(is_finite_pair(nan, 80));
    EXPECT_FALSE(is_finite_pair(320, inf));
    EXPECT_FALSE(is_finite_pair(-inf, 0));
}

TEST(WindowGeometry, SizesAreRoundedAndKeptWithinTheLimits) {
    struct Case {
        double width, height;
        int expected_width, expected_height;
    } cases[] = {
        {320, 80, 320, 80},       {660, 850, 660, 850},  {99.4, 79.6, 100, 80},
        {420.5, 700.49, 421, 700}, {5000, 5000, 800, 900}, {-20, 0, 100, 80},
        {1e300, -1e300, 800, 80},
    };
    for (const Case& c : cases) {
        const auto [w, h] = clamp_size(c.width, c.height, kLimits);
        EXPECT_EQ(w, c.expected_width) << c.width;
        EXPECT_EQ(h, c.expected_height) << c.height;
    }
}

TEST(WindowGeometry, WindowsAreKeptInsideTheWorkArea) {
    const Rect laptop{0, 0, 1280, 800};
    const Rect left_monitor{-1920, 0, 1920, 1050};
    struct Case {
        int x, y, width, height;
        Rect area;
        int expected_x, expected_y;
    } cases[] = {
        {1400, 80, 320, 80, laptop, 960, 80},            // the compiled position on a narrow screen
        {100, 80, 320, 80, laptop, 100, 80},             // already inside: unchanged
        {900, 300, 640, 850, laptop, 640, 0},            // taller than the room below: moved up
        {-50, -10, 320, 80, laptop, 0, 0},
        {-1800, 500, 420, 720, left_monitor, -1800, 330},  // negative coordinates on a left monitor
        {0, 0, 2000, 1000, laptop, 0, 0},                // larger than the area: top-left aligned
    };
    for (const Case& c : cases) {
        const auto [x, y] = fit_position(c.x, c.y, c.width, c.height, c.area);
        EXPECT_EQ(x, c.expected_x) << c.x << "," << c.y;
        EXPECT_EQ(y, c.expected_y) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace tarnwell::shell
