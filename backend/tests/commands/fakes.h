// Stand-ins for the shell in command tests: an application with a scripted
// window and a reply channel that records its one answer.
#pragma once

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "shell/app_handle.h"
#include "shell/invocation.h"

namespace tarnwell::testing {

struct FakeWindow : shell::WindowOps {
    double width = 320, height = 80, x = 1400, y = 80;
    bool on_top = true;
    std::optional<std::string> error;  // every operation fails with this when set
    int drags = 0;

    Status resize(double w, double h) override {
        if (error) return fail(*error);
        width = w;
        height = h;
        return {};
    }
    Status move_to(double nx, double ny) override {
        if (error) return fail(*error);
        x = nx;
        y = ny;
        return {};
    }
    Status start_dragging() override {
        if (error) return fail(*error);
        ++drags;
        return {};
    }
    Result<shell::PhysicalSize> outer_size() override {
        if (error) return fail(*error);
        return shell::PhysicalSize{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    }
    Result<shell::PhysicalPosition> outer_position() override {
        if (error) return fail(*error);
        return shell::PhysicalPosition{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    }
    Result<bool> is_always_on_top() override {
        if (error) return fail(*error);
        return on_top;
    }
    Status set_always_on_top(bool value) override {
        if (error) return fail(*error);
        on_top = value;
        return {};
    }
};

struct NullSink : shell::EventSink {
    void emit(std::string_view, std::string) override {}
};

struct RefusingOpener : shell::Opener {
    Status open_url(std::string_view) override { return fail("not in tests"); }
};

struct FakeApp : shell::AppHandle {
    shell::StateStore store;
    NullSink sink;
    RefusingOpener opener_;
    std::unique_ptr<FakeWindow> main = std::make_unique<FakeWindow>();

    shell::StateStore& state() override { return store; }
    shell::EventSink& events() override { return sink; }
    shell::WindowOps* window(std::string_view label) override {
        return label == shell::kMainWindowLabel ? main.get() : nullptr;
    }
    shell::Opener& opener() override { return opener_; }
};

// What the page would see: {ok, text} of the one answer, or nothing yet.
struct Answer {
    bool ok = false;
    std::string text;
    bool operator==(const Answer&) const = default;
};

inline void PrintTo(const Answer& a, std::ostream* os) { *os << (a.ok ? "ok " : "error ") << a.text; }

inline Answer ok(std::string text) { return {true, std::move(text)}; }
inline Answer err(std::string text) { return {false, std::move(text)}; }

struct Call {
    std::shared_ptr<std::vector<Answer>> answers = std::make_shared<std::vector<Answer>>();
    shell::Invocation inv;

    Call(FakeApp& app, std::string command, shell::Payload payload)
        : inv{std::move(command), std::move(payload), &app,
              shell::ReplyChannel([sink = answers](shell::Reply r) { sink->push_back({r.ok, r.text}); })} {}
};

}  // namespace tarnwell::testing
