// The marks the shell draws over the page: small round ones (the HUD's
// twinkling particles and its pulsing mode dot). Drawn natively, they cost a few
// small repaints a second instead of the page composing the whole window at
// every frame of an endless animation. Larger pulsing elements are the page's
// own: a mark is a disc of one colour, which the shell can draw exactly as the
// page would. The page measures where the marks go at its size; a set is drawn
// only while the window has that size, so no frame shows marks placed for
// another layout. This is the portable part: reading a set sent by the page,
// how a mark looks at a moment, the pixels it can touch, and when a set may be
// drawn and updated; the drawing itself is the platform shell's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

// A centre's coordinates stay within what the drawing's fixed-point numbers
// hold, far beyond any window.
inline constexpr double kFarthestCentre = 32767;

// The list the page sends, checked whole: one bad mark refuses the list. The
// error is the reason, worded "expected ..." for the invalid-arguments text.
// `marks` is null when the member is missing.
Result<std::vector<Mark>> read_marks(const json::Value* marks);

// The page's size when it measured its marks, in CSS pixels.
struct Viewport {
    double width = 0, height = 0;
};

// The viewport the page sends with its marks, worded like read_marks's errors.
// `viewport` is null when the member is missing.
Result<Viewport> read_viewport(const json::Value* viewport);

// Whether marks measured at `measured` may be drawn over a page now `width` by
// `height` CSS pixels: the same size, give or take the rounding of a half pixel.
// At any other size the page's elements may stand elsewhere.
bool fits(const Viewport& measured, double width, double height);

// How many times a second the marks' timer runs: never while there is nothing
// to draw, the set does not fit the page's size, or the window is not shown
// (unmapped or iconified); otherwise updates_per_second(marks).
int timer_rate(const std::vector<Mark>& marks, bool fitting, bool shown);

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

// How often the marks are redrawn: as seldom as keeps every step of every mark
// too small to show, at least once a second and at most kMostUpdatesPerSecond
// times. A mark is a dot of a few pixels, whose opacity may step by
// kLargestDiscStep and its diameter by kLargestDiameterStep pixels. A slow pulse
// needs fewer updates than a quick twinkle, and without a GPU each update
// repaints part of the window.
inline constexpr double kLargestDiscStep = 0.12;
inline constexpr double kLargestDiameterStep = 0.5;
inline constexpr int kMostUpdatesPerSecond = 15;
int updates_per_second(const std::vector<Mark>& marks);

}  // namespace tarnwell::shell
