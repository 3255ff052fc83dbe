// The marks the shell draws over the page: which lists are taken whole and which
// are refused with the reason, how a mark looks through its period, and the
// pixels a repaint of it has to cover.
#include "shell/marks.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>

namespace tarnwell::shell {
namespace {

json::Value parse(const std::string& text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.ok()) << text;
    return value ? *value : json::Value();
}

const std::string kTwinkle =
    R"({"x":10,"y":20.5,"size":4,"color":"#fBbF24","motion":"twinkle","period":2,"delay":-0.5})";

const std::string kFade =
    R"({"kind":"fade","x":12,"y":0,"width":256,"height":1,"under":"chip:under","over":"chip:over",)"
    R"("motion":"pulse","period":2,"delay":0})";

// A list of one `mark` with `member` replaced by `value`, or left out without one.
json::Value list_with(const std::string& mark, const std::string& member, std::optional<json::Value> value) {
    const json::Value read = parse(mark);
    json::Object members;
    for (const json::Member& m : read.as_object()) {
        if (m.key != member) members.push_back(m);
    }
    if (value) members.push_back({member, std::move(*value)});
    return json::Value(json::Array{json::Value(std::move(members))});
}

json::Value twinkle_with(const std::string& member, std::optional<json::Value> value) {
    return list_with(kTwinkle, member, std::move(value));
}

json::Value twinkle_with(const std::string& member, const char* text) { return twinkle_with(member, parse(text)); }

// A list of one kFade with `member` replaced by `text`, or left out for nullptr.
json::Value fade_with(const std::string& member, const char* text) {
    return list_with(kFade, member, text ? std::optional(parse(text)) : std::nullopt);
}

TEST(Marks, ReadsEveryMemberOfAMark) {
    const json::Value list = parse("[" + kTwinkle + R"(,{"x":-3,"y":0,"size":64,"color":"#000000",
        "motion":"pulse","period":60,"delay":60}])");
    auto marks = read_marks(&list);
    ASSERT_TRUE(marks.ok()) << marks.error();
    ASSERT_EQ(marks->size(), 2u);
    const Mark& first = (*marks)[0];
    EXPECT_EQ(first.x, 10);
    EXPECT_EQ(first.y, 20.5);
    EXPECT_EQ(first.size, 4);
    EXPECT_EQ((std::array<int, 3>{first.red, first.green, first.blue}), (std::array<int, 3>{0xfb, 0xbf, 0x24}));
    EXPECT_EQ(first.motion, Motion::twinkle);
    EXPECT_EQ(first.period, 2);
    EXPECT_EQ(first.delay, -0.5);
    EXPECT_EQ((*marks)[1].motion, Motion::pulse);
}

TEST(Marks, ReadsFadesBesideDiscs) {
    // 64 characters, one of them two bytes long.
    const std::string long_name = "\u00e9" + std::string(63, 'n');
    const json::Value list = parse("[" + kFade + "," + kTwinkle + R"(,{"kind":"disc","x":1,"y":2,"size":3,
        "color":"#ffffff","motion":"pulse","period":1,"delay":0},{"kind":"fade","x":0,"y":32767,"width":1.0,
        "height":1,"under":"a","over":")" + long_name + R"(","motion":"twinkle","period":0.5,"delay":-1}])");
    auto marks = read_marks(&list);
    ASSERT_TRUE(marks.ok()) << marks.error();
    ASSERT_EQ(marks->size(), 4u);
    const Mark& fade = (*marks)[0];
    EXPECT_EQ(fade.kind, Kind::fade);
    EXPECT_EQ((std::array<int, 4>{fade.rect.x, fade.rect.y, fade.rect.width, fade.rect.height}),
              (std::array<int, 4>{12, 0, 256, 1}));
    EXPECT_EQ(fade.under, "chip:under");
    EXPECT_EQ(fade.over, "chip:over");
    EXPECT_EQ(fade.motion, Motion::pulse);
    EXPECT_EQ(fade.period, 2);
    EXPECT_EQ((*marks)[1].kind, Kind::disc);
    EXPECT_EQ((*marks)[2].kind, Kind::disc);
    EXPECT_EQ((*marks)[2].size, 3);
    const Mark& last = (*marks)[3];
    EXPECT_EQ((std::array<int, 4>{last.rect.x, last.rect.y, last.rect.width, last.rect.height}),
              (std::array<int, 4>{0, 32767, 1, 1}));
    EXPECT_EQ(last.over, long_name);
    EXPECT_EQ(last.motion, Motion::twinkle);
    EXPECT_EQ(last.delay, -1);
}

TEST(Marks, AnEmptyListClearsAndTheLimitIsSixtyFour) {
    const json::Value empty = parse("[]");
    EXPECT_TRUE(read_marks(&empty).ok());
    std::string list = "[" + kTwinkle;
    for (std::size_t i = 1; i < kMaxMarks; ++i) list += "," + kTwinkle;
    const json::Value full = parse(list + "]");
    EXPECT_EQ(read_marks(&full)->size(), kMaxMarks);
    const json::Value over = parse(list + "," + kTwinkle + "]");
    ASSERT_FALSE(read_marks(&over).ok());
    EXPECT_EQ(read_marks(&over).error(), "expected at most 64 marks");
}

// A list of marks and the reason it is refused for.
struct Refused {
    json::Value list;
    std::string error;
};

template <std::size_t N>
void expect_refused(const Refused (&cases)[N]) {
    for (const Refused& c : cases) {
        std::string text;
        json::write_value(text, c.list);
        const auto marks = read_marks(&c.list);
        ASSERT_FALSE(marks.ok()) << text;
        EXPECT_EQ(marks.error(), c.error) << text;
    }
}

TEST(Marks, RefusesTheWholeListForOneBadMark) {
    const Refused cases[] = {
        {parse("null"), "expected a list of marks"},
        {parse(R"({"0":{}})"), "expected a list of marks"},
        {parse("[" + kTwinkle + ",5]"), "expected marks[1] to be an object"},
        {parse(R"([[10,20,4,"#ffffff","twinkle",2,0]])"), "expected marks[0] to be an object"},
        {twinkle_with("x", std::nullopt), "expected marks[0].x to be a finite number"},
        {twinkle_with("y", "\"20\""), "expected marks[0].y to be a finite number"},
        {twinkle_with("y", json::Value(std::numeric_limits<double>::infinity())),
         "expected marks[0].y to be a finite number"},
        {twinkle_with("size", "0"), "expected marks[0].size to be a number above 0 and at most 64"},
        {twinkle_with("size", "64.01"), "expected marks[0].size to be a number above 0 and at most 64"},
        {twinkle_with("size", "true"), "expected marks[0].size to be a number above 0 and at most 64"},
        {twinkle_with("period", "0"), "expected marks[0].period to be a number of seconds above 0 and at most 60"},
        {twinkle_with("period", "61"), "expected marks[0].period to be a number of seconds above 0 and at most 60"},
        {twinkle_with("delay", "-60.5"), "expected marks[0].delay to be a number of seconds from -60 to 60"},
        {twinkle_with("delay", "null"), "expected marks[0].delay to be a number of seconds from -60 to 60"},
        {twinkle_with("color", std::nullopt), R"(expected marks[0].color to be a colour "#rrggbb")"},
        {twinkle_with("color", "\"#fff\""), R"(expected marks[0].color to be a colour "#rrggbb")"},
        {twinkle_with("color", "\"#ffffffff\""), R"(expected marks[0].color to be a colour "#rrggbb")"},
        {twinkle_with("color", "\"#12345g\""), R"(expected marks[0].color to be a colour "#rrggbb")"},
        {twinkle_with("color", "\"fbbf24a\""), R"(expected marks[0].color to be a colour "#rrggbb")"},
        {twinkle_with("color", "16777215"), R"(expected marks[0].color to be a colour "#rrggbb")"},
        {twinkle_with("motion", "\"spin\""), R"(expected marks[0].motion to be "twinkle" or "pulse")"},
        {twinkle_with("motion", "\"Pulse\""), R"(expected marks[0].motion to be "twinkle" or "pulse")"},
        {twinkle_with("motion", std::nullopt), R"(expected marks[0].motion to be "twinkle" or "pulse")"},
    };
    EXPECT_EQ(read_marks(nullptr).error(), "expected a list of marks");
    expect_refused(cases);
}

TEST(Marks, RefusesAFadeThatDoesNotRead) {
    const std::string long_name = "\"" + std::string(65, 'n') + "\"";
    const Refused cases[] = {
        {fade_with("kind", "\"Fade\""), R"(expected marks[0].kind to be "disc" or "fade")"},
        {fade_with("kind", "null"), R"(expected marks[0].kind to be "disc" or "fade")"},
        {fade_with("x", nullptr), "expected marks[0].x to be an integer from 0 to 32767"},
        {fade_with("x", "-1"), "expected marks[0].x to be an integer from 0 to 32767"},
        {fade_with("y", "0.5"), "expected marks[0].y to be an integer from 0 to 32767"},
        {fade_with("y", "32768"), "expected marks[0].y to be an integer from 0 to 32767"},
        {fade_with("width", "0"), "expected marks[0].width to be an integer from 1 to 256"},
        {fade_with("width", "257"), "expected marks[0].width to be an integer from 1 to 256"},
        {fade_with("height", "\"4\""), "expected marks[0].height to be an integer from 1 to 256"},
        {fade_with("height", "1e10"), "expected marks[0].height to be an integer from 1 to 256"},
        {fade_with("under", nullptr), "expected marks[0].under to be a name of 1 to 64 characters"},
        {fade_with("under", "\"\""), "expected marks[0].under to be a name of 1 to 64 characters"},
        {fade_with("over", long_name.c_str()), "expected marks[0].over to be a name of 1 to 64 characters"},
        {fade_with("over", "7"), "expected marks[0].over to be a name of 1 to 64 characters"},
        {fade_with("period", "0"), "expected marks[0].period to be a number of seconds above 0 and at most 60"},
        {fade_with("delay", nullptr), "expected marks[0].delay to be a number of seconds from -60 to 60"},
        {fade_with("motion", "\"fade\""), R"(expected marks[0].motion to be "twinkle" or "pulse")"},
        // A disc's members do not make a fade of a disc, nor the other way round.
        {twinkle_with("kind", "\"fade\""), "expected marks[0].y to be an integer from 0 to 32767"},
        {fade_with("kind", "\"disc\""), "expected marks[0].size to be a number above 0 and at most 64"},
    };
    expect_refused(cases);
}

TEST(Marks, EasesLikeTheCssTimingFunctions) {
    struct Case {
        CubicBezier curve;
        double x;
        double y;
    } cases[] = {
        {{0.42, 0, 0.58, 1}, 0, 0},          {{0.42, 0, 0.58, 1}, 0.1, 0.019722},
        {{0.42, 0, 0.58, 1}, 0.25, 0.129162}, {{0.42, 0, 0.58, 1}, 0.5, 0.5},
        {{0.42, 0, 0.58, 1}, 0.75, 0.870838}, {{0.42, 0, 0.58, 1}, 1, 1},
        {{0.4, 0, 0.6, 1}, 0.25, 0.135307},   {{0.4, 0, 0.6, 1}, 0.9, 0.978663},
        {{0.25, 0.1, 0.25, 1}, 0.25, 0.408511}, {{0.25, 0.1, 0.25, 1}, 0.5, 0.802403},
        // Flat in x halfway: Newton's steps stall there and bisection finishes.
        {{1, 0, 0, 1}, 0.5, 0.5},              {{1, 0, 0, 1}, 0.49, 0.301419},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve(c.x), c.y, 1e-4) << c.curve.x1 << "," << c.curve.y1 << "," << c.curve.x2 << ","
                                               << c.curve.y2 << " at " << c.x;
    }
}

TEST(Marks, LooksFollowTheKeyframesThroughThePeriod) {
    const Mark twinkle{0, 0, 4, 255, 255, 255, Motion::twinkle, 2, 0};
    const Mark pulse{0, 0, 6, 255, 255, 255, Motion::pulse, 2, 0};
    const Mark delayed{0, 0, 4, 255, 255, 255, Motion::twinkle, 2, 0.5};
    struct Case {
        const char* name;
        const Mark& mark;
        double clock;
        Look look;
    } cases[] = {
        {"twinkle starts faint", twinkle, 0, {0.3, 1}},
        {"an eighth is a quarter into the first half", twinkle, 0.25, {0.3 + 0.7 * 0.129162, 1 + 0.5 * 0.129162}},
        {"a quarter is halfway up", twinkle, 0.5, {0.65, 1.25}},
        {"half is the brightest and largest", twinkle, 1, {1, 1.5}},
        {"three quarters is halfway down", twinkle, 1.5, {0.65, 1.25}},
        {"the next period starts over", twinkle, 4, {0.3, 1}},
        {"before the clock's start it wraps", twinkle, -0.5, {0.65, 1.25}},
        {"a delay shifts the phase later", delayed, 1.5, {1, 1.5}},
        {"a delay before the start wraps too", delayed, 0, {0.65, 1.25}},
        {"pulse starts full", pulse, 0, {1, 1}},
        {"pulse is halfway down at a quarter", pulse, 0.5, {0.75, 1}},
        {"pulse is dimmest at half", pulse, 1, {0.5, 1}},
        {"pulse eases back up", pulse, 1.75, {0.5 + 0.5 * 0.864693, 1}},
    };
    for (const Case& c : cases) {
        const Look look = look_at(c.mark, c.clock);
        EXPECT_NEAR(look.opacity, c.look.opacity, 1e-4) << c.name;
        EXPECT_NEAR(look.scale, c.look.scale, 1e-4) << c.name;
    }
}

TEST(Marks, CoveredRectHoldsTheLargestLookAndItsEdge) {
    struct Case {
        const char* name;
        Mark mark;
        Rect rect;
    } cases[] = {
        // 4 px at 1.5 is 3 px each side of 10: 7..13, one more for the edge.
        {"twinkle at its largest", {10, 20, 4, 0, 0, 0, Motion::twinkle, 1, 0}, {6, 16, 8, 8}},
        {"pulse keeps its size", {10, 20, 6, 0, 0, 0, Motion::pulse, 1, 0}, {6, 16, 8, 8}},
        {"fractions round outward", {10.5, 20.25, 3, 0, 0, 0, Motion::pulse, 1, 0}, {8, 17, 5, 6}},
        {"off the top-left corner", {-2, -2, 4, 0, 0, 0, Motion::pulse, 1, 0}, {-5, -5, 6, 6}},
        {"far away stays within integers", {1e300, -1e300, 4, 0, 0, 0, Motion::pulse, 1, 0},
         {(1 << 24) - 1, -(1 << 24) - 1, 2, 2}},
        // Drawn clipped to its rect, whatever its motion.
        {"a fade is its rect", {0, 0, 0, 0, 0, 0, Motion::twinkle, 1, 0, Kind::fade, {30, 40, 17, 9}}, {30, 40, 17, 9}},
    };
    for (const Case& c : cases) {
        const Rect r = covered_rect(c.mark);
        EXPECT_EQ((std::array<int, 4>{r.x, r.y, r.width, r.height}),
                  (std::array<int, 4>{c.rect.x, c.rect.y, c.rect.width, c.rect.height}))
            << c.name;
    }
}

// The largest change of opacity and of diameter from one update to the next,
// updating `rate` times a second at every phase offset.
std::pair<double, double> largest_steps(const Mark& mark, int rate) {
    double opacity = 0, diameter = 0;
    for (double offset = 0; offset < 1.0 / rate; offset += 0.001) {
        Look before = look_at(mark, offset);
        for (double t = offset + 1.0 / rate; t < 2 * mark.period; t += 1.0 / rate) {
            const Look now = look_at(mark, t);
            opacity = std::max(opacity, std::abs(now.opacity - before.opacity));
            diameter = std::max(diameter, std::abs(now.scale - before.scale) * mark.size);
            before = now;
        }
    }
    return {opacity, diameter};
}

TEST(Marks, UpdateAsSeldomAsKeepsEveryStepSmall) {
    const auto mark = [](Motion motion, double period, double size = 4, Kind kind = Kind::disc) {
        Mark m;
        m.motion = motion;
        m.period = period;
        m.size = size;
        m.kind = kind;
        return m;
    };
    struct Case {
        const char* what;
        std::vector<Mark> marks;
    } cases[] = {
        {"a twinkle", {mark(Motion::twinkle, 2)}},
        {"a slow twinkle", {mark(Motion::twinkle, 3)}},
        {"a pulse", {mark(Motion::pulse, 2)}},
        {"a fade's pulse", {mark(Motion::pulse, 2, 0, Kind::fade)}},
        {"a fade beside a twinkle", {mark(Motion::twinkle, 2), mark(Motion::pulse, 2, 0, Kind::fade)}},
        {"a pulse and a slower twinkle", {mark(Motion::pulse, 2), mark(Motion::twinkle, 4)}},
        {"a large disc's growth", {mark(Motion::twinkle, 12, 40)}},
        {"a very slow pulse", {mark(Motion::pulse, 60)}},
    };
    const auto too_large = [](const Mark& m, double opacity, double diameter) {
        return opacity > (m.kind == Kind::disc ? kLargestDiscStep : kLargestFadeStep) + 1e-9 ||
               diameter > kLargestDiameterStep + 1e-9;
    };
    for (const Case& c : cases) {
        const int rate = updates_per_second(c.marks);
        ASSERT_LT(rate, kMostUpdatesPerSecond) << c.what;
        // The rate comes from the steepest moment of the easing, so it may be one
        // above the least that would do, never more.
        bool two_fewer_show = rate <= 2;
        for (const Mark& m : c.marks) {
            const auto [opacity, diameter] = largest_steps(m, rate);
            EXPECT_FALSE(too_large(m, opacity, diameter)) << c.what << ": " << opacity << " " << diameter;
            if (rate > 2) {
                const auto [fewer_opacity, fewer_diameter] = largest_steps(m, rate - 2);
                two_fewer_show = two_fewer_show || too_large(m, fewer_opacity, fewer_diameter);
            }
        }
        EXPECT_TRUE(two_fewer_show) << c.what << " could do with fewer than " << rate - 1;
    }

    EXPECT_LT(updates_per_second({mark(Motion::pulse, 2)}), updates_per_second({mark(Motion::twinkle, 2)}));
    EXPECT_EQ(updates_per_second({mark(Motion::twinkle, 1)}), kMostUpdatesPerSecond);
    EXPECT_EQ(updates_per_second({mark(Motion::twinkle, 3, 64)}), kMostUpdatesPerSecond);
}

}  // namespace
}  // namespace tarnwell::shell
