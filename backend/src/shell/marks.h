// The small round marks the shell draws over the page (the HUD's twinkling
// particles and its pulsing mode dot). Drawn natively, they cost a few small
// repaints a second instead of the page composing the whole window at every
// frame of an endless animation. This is the portable part: reading a list sent
// by the page, how a mark looks at a moment, and the pixels it can touch; the
// drawing itself is the platform shell's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/json/value.h"
#include "core/result.h"
#include "shell/geometry.h"

namespace tarnwell::shell {

enum class Motion : std::uint8_t { twinkle, pulse };

struct Mark {
    double x = 0, y = 0;  // centre, in the page's CSS pixels
    double size = 0;      // diameter at scale 1
    std::uint8_t red = 0, green = 0, blue = 0;
    Motion motion = Motion::twinkle;
    double period = 1;  // seconds
    double delay = 0;   // seconds; shifts the motion's phase
};

inline constexpr std::size_t kMaxMarks = 64;

// The list the page sends, checked whole: one bad mark refuses the list. The
// error is the reason, worded "expected ..." for the invalid-arguments text.
// `marks` is null when the member is missing.
Result<std::vector<Mark>> read_marks(const json::Value* marks);

// A CSS cubic-bezier timing function from (0,0) to (1,1) through two control
// points, evaluated at progress x in [0, 1].
struct CubicBezier {
    double x1, y1, x2, y2;
    double operator()(double x) const;
};

struct Look {
    double opacity = 1;
    double scale = 1;
};

// How `mark` looks at `clock` seconds of the shell's own clock.
Look look_at(const Mark& mark, double clock);

// Every pixel the mark can touch at any moment, anti-aliased edge included.
Rect covered_rect(const Mark& mark);

}  // namespace tarnwell::shell
