// The marks the shell draws over the page: small round ones (the HUD's
// twinkling particles and its pulsing mode dot) and fades, which cross-fade a
// rect between two pictures the page had the shell take of itself (without and
// with a pulsing element). Drawn natively, they cost a few small repaints a
// second instead of the page composing the whole window at every frame of an
// endless animation. This is the portable part: reading a list sent by the page
// and the pictures' areas, how a mark looks at a moment, and the pixels it can
// touch; the drawing itself is the platform shell's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/value.h"
#include "core/result.h"
#include "shell/geometry.h"

namespace tarnwell::shell {

enum class Motion : std::uint8_t { twinkle, pulse };

enum class Kind : std::uint8_t { disc, fade };

struct Mark {
    double x = 0, y = 0;  // centre, in the page's CSS pixels
    double size = 0;      // diameter at scale 1
    std::uint8_t red = 0, green = 0, blue = 0;
    Motion motion = Motion::twinkle;
    double period = 1;  // seconds
    double delay = 0;   // seconds; shifts the motion's phase
    Kind kind = Kind::disc;
    // A fade's rect, in whole CSS pixels, and the names of the pictures it shows
    // at opacity 0 (under) and 1 (over). A fade has no centre, size or colour.
    Rect rect{};
    std::string under{}, over{};
};

inline constexpr std::size_t kMaxMarks = 64;

// The pictures of the page kept for fade marks: how many names at most, how
// long a name may be (in characters) and the largest side of a picture.
inline constexpr std::size_t kMaxPictures = 16;
inline constexpr std::size_t kMaxPictureName = 64;
inline constexpr int kMaxPictureSide = 256;

// The list the page sends, checked whole: one bad mark refuses the list. The
// error is the reason, worded "expected ..." for the invalid-arguments text.
// `marks` is null when the member is missing.
Result<std::vector<Mark>> read_marks(const json::Value* marks);

// The refusal of a member `key` that is not what is `wanted` ("a ...").
using Refusal = std::function<std::string(std::string_view key, std::string_view wanted)>;

// The area of a picture from the members x, y, width and height of `args`:
// whole CSS pixels from the viewport's top-left.
Result<Rect> read_picture_rect(const json::Value& args, const Refusal& refuse);

// The picture name in the member `key` of `args`.
Result<std::string> read_picture_name(const json::Value& args, std::string_view key, const Refusal& refuse);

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

// Every pixel the mark can touch at any moment, anti-aliased edge included; a
// fade's own rect.
Rect covered_rect(const Mark& mark);

// How often the marks are redrawn: as seldom as keeps every step of every mark
// too small to show, at least once a second and at most kMostUpdatesPerSecond
// times. A step of a fade (a whole element, pulsing) changes its opacity by at
// most kLargestFadeStep; a disc is a dot of a few pixels, whose opacity may step
// by kLargestDiscStep and its diameter by kLargestDiameterStep pixels. A slow
// pulse needs fewer updates than a quick twinkle, and without a GPU each update
// repaints part of the window.
inline constexpr double kLargestFadeStep = 0.08;
inline constexpr double kLargestDiscStep = 0.12;
inline constexpr double kLargestDiameterStep = 0.5;
inline constexpr int kMostUpdatesPerSecond = 15;
int updates_per_second(const std::vector<Mark>& marks);

}  // namespace tarnwell::shell
