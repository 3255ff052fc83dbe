// Obtaining a command's parameters from an invocation: shared states by type,
// the application handle, and JSON arguments by their camelCase key. Every
// failure is the complete text the page receives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/json/json.h"
#include "core/lock.h"
#include "core/result.h"
#include "shell/invocation.h"

namespace tarnwell::commands {

// The invocation as its parameters see it; the payload is parsed at most once.
class CallContext {
public:
    explicit CallContext(shell::Invocation& inv) : inv_(inv) {}

    const std::string& command() const { return inv_.command; }
    shell::Invocation& invocation() { return inv_; }
    shell::AppHandle& app() { return *inv_.app; }

    // The member under `key`: the value itself (null included), nullptr when the
    // payload has no such member (or is not an object), or the bytes-payload
    // text when the page sent raw bytes.
    Result<const json::Value*> lookup(std::string_view key);

private:
    shell::Invocation& inv_;
    std::optional<json::Value> parsed_;
};

using shell::invalid_args_text;
std::string missing_key_text(std::string_view command, std::string_view key);
std::string bytes_payload_text(std::string_view command, std::string_view key);
std::string state_not_managed_text(std::string_view command, std::string_view key);

// A JSON argument of kind T (text, bool, i32, f64, a list of text, a record...).
// std::optional<T> is the optional kind: an absent key or null gives none.
template <typename T>
struct Arg {
    using Value = T;
    std::string_view key;

    Result<T> extract(CallContext& ctx) const {
        auto member = ctx.lookup(key);
        if (!member) return fail(invalid_args_text(ctx.command(), key, member.error()));
        if (*member == nullptr) {
            if constexpr (json::is_optional_v<T>) {
                return T{};
            } else {
                return fail(invalid_args_text(ctx.command(), key, missing_key_text(ctx.command(), key)));
            }
        }
        auto value = json::from_value<T>(**member);
        if (!value) return fail(invalid_args_text(ctx.command(), key, value.error()));
        return std::move(value).value();
    }
};

// A shared state registered by the set-up hook, found by its type.
template <typename S>
struct State {
    using Value = S*;
    std::string_view key;

    Result<S*> extract(CallContext& ctx) const {
        S* state = ctx.app().state().template get<S>();
        if (state == nullptr) return fail(state_not_managed_text(ctx.command(), key));
        return state;
    }
};

// A shared state that is a value behind a lock (DatabaseState), found by its type like
// State and locked only once every other parameter is obtained; the body gets the value
// itself and the lock is held for the body alone. A lock that cannot be taken answers
// `lock_error` without calling the body; a body that throws poisons the lock.
template <typename S>
struct Locked {
    using Value = S*;
    std::string_view key;
    std::string_view lock_error = POISONED_LOCK_TEXT;

    Result<S*> extract(CallContext& ctx) const { return State<S>{key}.extract(ctx); }
    auto hold(S* state) const { return state->lock(); }
};

// The application handle of the window that sent the invocation; never fails.
struct App {
    using Value = shell::AppHandle*;
    std::string_view key;

    Result<shell::AppHandle*> extract(CallContext& ctx) const { return &ctx.app(); }
};

}  // namespace tarnwell::commands
