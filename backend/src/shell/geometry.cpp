// Window arithmetic: finiteness, size limits and keeping a window on its screen.
#include "shell/geometry.h"

#include <algorithm>
#include <cmath>

namespace tarnwell::shell {

bool is_finite_pair(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

int to_pixel(double coordinate) {
    // Far beyond any screen; keeps the arithmetic of fit_position free of overflow.
    constexpr double kLimit = 1 << 24;
    return static_cast<int>(std::lround(std::clamp(coordinate, -kLimit, kLimit)));
}

std::pair<int, int> clamp_size(double width, double height, const SizeLimits& limits) {
    return {std::clamp(to_pixel(width), limits.min_width, limits.max_width),
            std::clamp(to_pixel(height), limits.min_height, limits.max_height)};
}

std::pair<int, int> fit_position(int x, int y, int width, int height, const Rect& area) {
    const int fx = std::max(area.x, std::min(x, area.x + area.width - width));
    const int fy = std::max(area.y, std::min(y, area.y + area.height - height));
    return {fx, fy};
}

}  // namespace tarnwell::shell
