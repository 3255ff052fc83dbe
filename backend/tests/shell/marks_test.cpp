// The marks the shell draws over the page: which lists are taken whole and which
// are refused with the reason, how a mark looks through its period, the pixels a
// repaint of it has to cover, and at which sizes and how often they are drawn.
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

// A list of one kTwinkle with `member` replaced by `value`, or left out without one.
json::Value twinkle_with(const std::string& member, std::optional<json::Value> value) {
    const json::Value read = parse(kTwinkle);
    json::Object members;
    for (const json::Member& m : read.as_object()) {
        if (m.key != member) members.push_back(m);
    }
    if (value) members.push_back({member, std::move(*value)});
    return json::Value(json::Array{json::Value(std::move(members))});
}

json::Value twinkle_with(const std::string& member, const char* text) { return twinkle_with(member, parse(text)); }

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

TEST(Marks, CentresReachFarOffTheWindowButNotBeyondTheDrawingsNumbers) {
    const json::Value list = parse(R"([{"x":-32768,"y":32767,"size":4,"color":"#ffffff","motion":"pulse",
        "period":1,"delay":0},{"x":32767,"y":-32767.5,"size":4,"color":"#ffffff","motion":"pulse","period":1,
        "delay":0}])");
    auto marks = read_marks(&list);
    ASSERT_TRUE(marks.ok()) << marks.error();
    EXPECT_EQ((std::array<double, 4>{(*marks)[0].x, (*marks)[0].y, (*marks)[1].x, (*marks)[1].y}),
              (std::array<double, 4>{-32768, 32767, 32767, -32767.5}));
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
        {twinkle_with("x", std::nullopt), "expected marks[0].x to be a number from -32768 to 32767"},
        {twinkle_with("y", "\"20\""), "expected marks[0].y to be a number from -32768 to 32767"},
        {twinkle_with("y", json::Value(std::numeric_limits<double>::infinity())),
         "expected marks[0].y to be a number from -32768 to 32767"},
        // Where cairo's fixed-point numbers wrap a disc back into the window.
        {twinkle_with("x", "16777316"), "expected marks[0].x to be a number from -32768 to 32767"},
        {twinkle_with("x", "32767.5"), "expected marks[0].x to be a number from -32768 to 32767"},
        {twinkle_with("y", "-32768.5"), "expected marks[0].y to be a number from -32768 to 32767"},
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

TEST(Marks, ReadsThePagesSizeAndRefusesAnyOther) {
    const json::Value size = parse(R"({"width":420,"height":96.5})");
    auto read = read_viewport(&size);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ((std::array<double, 2>{read->width, read->height}), (std::array<double, 2>{420, 96.5}));

    const std::string no_object = "expected an object with the page's width and height";
    struct Case {
        const char* text;
        std::string error;
    } cases[] = {
        {"null", no_object},
        {"[420,96]", no_object},
        {"\"420x96\"", no_object},
        {R"({"height":96})", "expected viewport.width to be a number above 0"},
        {R"({"width":0,"height":96})", "expected viewport.width to be a number above 0"},
        {R"({"width":-1,"height":96})", "expected viewport.width to be a number above 0"},
        {R"({"width":"420","height":96})", "expected viewport.width to be a number above 0"},
        {R"({"width":420,"height":null})", "expected viewport.height to be a number above 0"},
    };
    EXPECT_EQ(read_viewport(nullptr).error(), no_object);
    for (const Case& c : cases) {
        const json::Value value = parse(c.text);
        const auto refused = read_viewport(&value);
        ASSERT_FALSE(refused.ok()) << c.text;
        EXPECT_EQ(refused.error(), c.error) << c.text;
    }
    const json::Value endless(
        json::Object{{"height", json::Value(96.0)}, {"width", json::Value(std::numeric_limits<double>::infinity())}});
    EXPECT_EQ(read_viewport(&endless).error(), "expected viewport.width to be a number above 0");
}

TEST(Marks, FitOnlyThePageSizeTheyWereMeasuredAt) {
    const Viewport hud{320, 96};
    struct Case {
        const char* what;
        Viewport measured;
        double width, height;
        bool fitting;
    } cases[] = {
        {"the same size", hud, 320, 96, true},
        {"a page size rounded to half a pixel", {320.5, 95.5}, 320, 96, true},
        {"a panel opened wider", hud, 420, 96, false},
        {"a panel opened taller", hud, 320, 560, false},
        {"one pixel narrower", hud, 319, 96, false},
        {"measured before any size", {}, 320, 96, false},
    };
    for (const Case& c : cases) EXPECT_EQ(fits(c.measured, c.width, c.height), c.fitting) << c.what;
}

TEST(Marks, TheTimerRunsOnlyWhileMarksCanBeSeen) {
    Mark twinkle;
    twinkle.size = 4;
    twinkle.period = 2;
    const std::vector<Mark> marks{twinkle};
    const int rate = updates_per_second(marks);
    ASSERT_GT(rate, 0);
    struct Case {
        const char* what;
        std::vector<Mark> marks;
        bool fitting, shown;
        int rate;
    } cases[] = {
        {"marks fitting a shown window", marks, true, true, rate},
        {"no marks", {}, true, true, 0},
        {"marks measured at another size", marks, false, true, 0},
        {"an unmapped or iconified window", marks, true, false, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(timer_rate(c.marks, c.fitting, c.shown), c.rate) << c.what;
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
    const auto mark = [](Motion motion, double period, double size = 4) {
        Mark m;
        m.motion = motion;
        m.period = period;
        m.size = size;
        return m;
    };
    struct Case {
        const char* what;
        std::vector<Mark> marks;
    } cases[] = {
        {"a twinkle", {mark(Motion::twinkle, 2)}},
        {"a slow twinkle", {mark(Motion::twinkle, 3)}},
        {"a pulse", {mark(Motion::pulse, 2)}},
        {"a pulse and a slower twinkle", {mark(Motion::pulse, 2), mark(Motion::twinkle, 4)}},
        {"a large disc's growth", {mark(Motion::twinkle, 12, 40)}},
        {"a very slow pulse", {mark(Motion::pulse, 60)}},
    };
    const auto too_large = [](double opacity, double diameter) {
        return opacity > kLargestDiscStep + 1e-9 || diameter > kLargestDiameterStep + 1e-9;
    };
    for (const Case& c : cases) {
        const int rate = updates_per_second(c.marks);
        ASSERT_LT(rate, kMostUpdatesPerSecond) << c.what;
        // The rate comes from the steepest moment of the easing, so it may be one
        // above the least that would do, never more.
        bool two_fewer_show = rate <= 2;
        for (const Mark& m : c.marks) {
            const auto [opacity, diameter] = largest_steps(m, rate);
            EXPECT_FALSE(too_large(opacity, diameter)) << c.what << ": " << opacity << " " << diameter;
            if (rate > 2) {
                const auto [fewer_opacity, fewer_diameter] = largest_steps(m, rate - 2);
                two_fewer_show = two_fewer_show || too_large(fewer_opacity, fewer_diameter);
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
