// Reading the page's marks and its size, their motions as keyframes eased per
// half, the pixels each can touch (what a repaint has to cover) and how often
// they are updated.
#include "shell/marks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarnwell::shell {
namespace {

// The numeric members of a mark and the values each may take: above `low` (or
// from it, when `low_included`) up to and including `high`.
struct NumberRule {
    std::string_view key;
    double Mark::*member;
    double low;
    bool low_included;
    double high;
    std::string_view wanted;
};

// A centre a little off the window's edge is still partly seen; one far beyond
// it would wrap around in the drawing's fixed-point numbers.
constexpr NumberRule kDiscRules[] = {
    {"x", &Mark::x, -kFarthestCentre - 1, true, kFarthestCentre, "a number from -32768 to 32767"},
    {"y", &Mark::y, -kFarthestCentre - 1, true, kFarthestCentre, "a number from -32768 to 32767"},
    {"size", &Mark::size, 0, false, 64, "a number above 0 and at most 64"},
};

constexpr NumberRule kTimingRules[] = {
    {"period", &Mark::period, 0, false, 60, "a number of seconds above 0 and at most 60"},
    {"delay", &Mark::delay, -60, true, 60, "a number of seconds from -60 to 60"},
};

// A motion's look at its start and end (0 % and 100 %) and halfway, and the easing
// each half runs with.
struct Keyframes {
    Look ends;
    Look middle;
    CubicBezier ease;
};

constexpr Keyframes kTwinkle{{0.3, 1}, {1, 1.5}, {0.42, 0, 0.58, 1}};
constexpr Keyframes kPulse{{1, 1}, {0.5, 1}, {0.4, 0, 0.6, 1}};

const Keyframes& keyframes(Motion motion) { return motion == Motion::twinkle ? kTwinkle : kPulse; }

std::optional<Motion> motion_named(std::string_view name) {
    if (name == "twinkle") return Motion::twinkle;
    if (name == "pulse") return Motion::pulse;
    return std::nullopt;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" into the mark's channels; false for anything else.
bool read_colour(std::string_view text, Mark& mark) {
    if (text.size() != 7 || text[0] != '#') return false;
    std::uint8_t* channels[] = {&mark.red, &mark.green, &mark.blue};
    for (int i = 0; i < 3; ++i) {
        const int high = hex_digit(text[1 + 2 * i]);
        const int low = hex_digit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return false;
        *channels[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

std::string expected(std::size_t index, std::string_view key, std::string_view wanted) {
    return "expected marks[" + std::to_string(index) + "]." + std::string(key) + " to be " + std::string(wanted);
}

// A number member of `value`, NaN when it is missing or no number.
double number_member(const json::Value& value, std::string_view key) {
    const json::Value* number = value.find(key);
    return number && number->is_number() ? number->as_double() : std::nan("");
}

template <std::size_t N>
Status read_numbers(const json::Value& value, const NumberRule (&rules)[N], Mark& mark, std::size_t index) {
    for (const NumberRule& rule : rules) {
        const double n = number_member(value, rule.key);
        const bool above_low = rule.low_included ? n >= rule.low : n > rule.low;
        if (!std::isfinite(n) || !above_low || n > rule.high) return fail(expected(index, rule.key, rule.wanted));
        mark.*rule.member = n;
    }
    return {};
}

Status read_disc(const json::Value& value, Mark& mark, std::size_t index) {
    if (Status numbers = read_numbers(value, kDiscRules, mark, index); !numbers) return numbers;
    const json::Value* colour = value.find("color");
    if (!colour || !colour->is_string() || !read_colour(colour->as_string(), mark)) {
        return fail(expected(index, "color", "a colour \"#rrggbb\""));
    }
    return {};
}

Result<Mark> read_mark(const json::Value& value, std::size_t index) {
    if (!value.is_object()) {
        return fail("expected marks[" + std::to_string(index) + "] to be an object");
    }
    Mark mark;
    if (Status disc = read_disc(value, mark, index); !disc) return fail(disc.error());
    if (Status timing = read_numbers(value, kTimingRules, mark, index); !timing) return fail(timing.error());
    const json::Value* motion = value.find("motion");
    std::optional<Motion> named = motion && motion->is_string() ? motion_named(motion->as_string()) : std::nullopt;
    if (!named) return fail(expected(index, "motion", "\"twinkle\" or \"pulse\""));
    mark.motion = *named;
    return mark;
}

double mix(double from, double to, double amount) { return from + (to - from) * amount; }

double largest_scale(Motion motion) {
    const Keyframes& frames = keyframes(motion);
    return std::max(frames.ends.scale, frames.middle.scale);
}

// The steepest the easing gets: the most a look changes per unit of progress.
double steepest(const CubicBezier& ease) {
    constexpr int kSamples = 512;
    double most = 0, before = 0;
    for (int i = 1; i <= kSamples; ++i) {
        const double at = ease(static_cast<double>(i) / kSamples);
        most = std::max(most, (at - before) * kSamples);
        before = at;
    }
    return most;
}

}  // namespace

Result<std::vector<Mark>> read_marks(const json::Value* marks) {
    if (!marks || !marks->is_array()) return fail("expected a list of marks");
    const json::Array& list = marks->as_array();
    if (list.size() > kMaxMarks) return fail("expected at most " + std::to_string(kMaxMarks) + " marks");
    std::vector<Mark> read;
    read.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        Result<Mark> mark = read_mark(list[i], i);
        if (!mark) return fail(mark.error());
        read.push_back(*mark);
    }
    return read;
}

Result<Viewport> read_viewport(const json::Value* viewport) {
    if (!viewport || !viewport->is_object()) return fail("expected an object with the page's width and height");
    Viewport read;
    for (auto [key, member] : {std::pair{"width", &Viewport::width}, std::pair{"height", &Viewport::height}}) {
        const double n = number_member(*viewport, key);
        if (!std::isfinite(n) || n <= 0) {
            return fail("expected viewport." + std::string(key) + " to be a number above 0");
        }
        read.*member = n;
    }
    return read;
}

bool fits(const Viewport& measured, double width, double height) {
    constexpr double kRounding = 0.5;
    return std::abs(measured.width - width) <= kRounding && std::abs(measured.height - height) <= kRounding;
}

int timer_rate(const std::vector<Mark>& marks, bool fitting, bool shown) {
    return marks.empty() || !fitting || !shown ? 0 : updates_per_second(marks);
}

double CubicBezier::operator()(double x) const {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    // The curve's coordinates as polynomials of its parameter t.
    const double cx = 3 * x1, bx = 3 * (x2 - x1) - cx, ax = 1 - cx - bx;
    const double cy = 3 * y1, by = 3 * (y2 - y1) - cy, ay = 1 - cy - by;
    const auto curve_x = [&](double t) { return ((ax * t + bx) * t + cx) * t; };
    const auto slope_x = [&](double t) { return (3 * ax * t + 2 * bx) * t + cx; };
    const auto curve_y = [&](double t) { return ((ay * t + by) * t + cy) * t; };
    constexpr double kPrecision = 1e-7;

    // Newton's method converges in a few steps where the curve is not flat in x...
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double error = curve_x(t) - x;
        if (std::abs(error) < kPrecision && t >= 0 && t <= 1) return curve_y(t);
        const double slope = slope_x(t);
        if (std::abs(slope) < 1e-6) break;
        t -= error / slope;
    }
    // ...and bisection always does, since x grows with t for control points in [0, 1].
    double low = 0, high = 1;
    t = x;
    for (int i = 0; i < 64 && low < high; ++i) {
        const double at = curve_x(t);
        if (std::abs(at - x) < kPrecision) break;
        (at < x ? low : high) = t;
        t = (low + high) / 2;
    }
    return curve_y(t);
}

Look look_at(const Mark& mark, double clock) {
    double phase = std::fmod(clock - mark.delay, mark.period);
    if (phase < 0) phase += mark.period;
    const double progress = phase / mark.period;
    const Keyframes& frames = keyframes(mark.motion);
    const bool first_half = progress < 0.5;
    const Look& from = first_half ? frames.ends : frames.middle;
    const Look& to = first_half ? frames.middle : frames.ends;
    const double eased = frames.ease(first_half ? progress * 2 : (progress - 0.5) * 2);
    return Look{mix(from.opacity, to.opacity, eased), mix(from.scale, to.scale, eased)};
}

Rect covered_rect(const Mark& mark) {
    // Far beyond any window; keeps the rounding below free of overflow.
    static constexpr double kFar = 1 << 24;
    const double radius = mark.size * largest_scale(mark.motion) / 2;
    const auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    // One more pixel on each side for the anti-aliased edge.
    const int left = pixel(std::floor(mark.x - radius)) - 1;
    const int top = pixel(std::floor(mark.y - radius)) - 1;
    const int right = pixel(std::ceil(mark.x + radius)) + 1;
    const int bottom = pixel(std::ceil(mark.y + radius)) + 1;
    return Rect{left, top, right - left, bottom - top};
}

int updates_per_second(const std::vector<Mark>& marks) {
    static const double steepest_twinkle = steepest(kTwinkle.ease);
    static const double steepest_pulse = steepest(kPulse.ease);
    double needed = 1;
    for (const Mark& mark : marks) {
        const Keyframes& frames = keyframes(mark.motion);
        // Each half of the period runs the easing once.
        const double pace = (mark.motion == Motion::twinkle ? steepest_twinkle : steepest_pulse) * 2 / mark.period;
        const double opacity = std::abs(frames.middle.opacity - frames.ends.opacity) * pace / kLargestDiscStep;
        const double diameter =
            std::abs(frames.middle.scale - frames.ends.scale) * mark.size * pace / kLargestDiameterStep;
        needed = std::max({needed, opacity, diameter});
    }
    return static_cast<int>(std::min(std::ceil(needed), static_cast<double>(kMostUpdatesPerSecond)));
}

}  // namespace tarnwell::shell
