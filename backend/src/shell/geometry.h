// Window arithmetic shared by every platform shell: the checks and corrections
// applied to the numbers of the window commands before they reach the window
// system. Logical pixels throughout.
#pragma once

#include <utility>

namespace tarnwell::shell {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct SizeLimits {
    int min_width = 0;
    int min_height = 0;
    int max_width = 0;
    int max_height = 0;
};

bool is_finite_pair(double a, double b);

// Rounds a finite size to whole pixels within the limits.
std::pair<int, int> clamp_size(double width, double height, const SizeLimits& limits);

// Rounds a finite coordinate to a whole pixel, saturating far outside any screen.
int to_pixel(double coordinate);

// Top-left corner closest to (x, y) at which a window of the given size lies inside
// `area`; a window larger than the area is aligned with its top-left corner.
std::pair<int, int> fit_position(int x, int y, int width, int height, const Rect& area);

}  // namespace tarnwell::shell
