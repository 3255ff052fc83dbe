// The one shape every command has: obtain the parameters in order, stop at the
// first that cannot be obtained, call the body, and answer with the JSON text of
// its value or with its error text unchanged. A body that throws is answered
// with the exception's text, so no call is left unanswered and nothing escapes
// into the main loop.
#pragma once

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "commands/arguments.h"
#include "commands/command_table.h"
#include "commands/executor.h"
#include "core/json/json.h"
#include "core/result.h"

namespace tarnwell::commands {

// The reply of a command that gives two numbers, e.g. a window's size: [320.0,80.0].
using NumberPair = std::array<double, 2>;

namespace detail {

template <typename T>
struct ResultValue;
template <typename T>
struct ResultValue<Result<T>> {
    using type = T;
};

template <typename T>
decltype(auto) unwrap(T& v) {
    if constexpr (std::is_pointer_v<T>) {
        return *v;  // shared states and the application handle reach the body by reference
    } else {
        return std::move(v);
    }
}

template <typename R>
void send(shell::ReplyChannel& reply, Result<R>& result) {
    if (!result) {
        reply.reject(result.error());
        return;
    }
    if constexpr (std::is_void_v<R>) {
        reply.resolve("null");
    } else {
        reply.resolve(json::to_json(result.value()));
    }
}

inline void send(shell::ReplyChannel& reply, Status& result) {
    if (!result) {
        reply.reject(result.error());
    } else {
        reply.resolve("null");
    }
}

// What a parameter holds while the body runs: the guard of a Locked state, nothing for
// the others.
struct NoHold {};

template <typename P>
auto hold(const P& param, typename P::Value& value) {
    if constexpr (requires { param.hold(value); }) {
        return param.hold(value);
    } else {
        return NoHold{};
    }
}

template <typename P, typename H>
bool held(const P& param, const H& hold, std::string& error) {
    if constexpr (std::is_same_v<H, NoHold>) {
        return true;
    } else {
        if (hold) return true;
        error = param.lock_error;
        return false;
    }
}

template <typename V, typename H>
decltype(auto) pass(V& value, H& hold) {
    if constexpr (std::is_same_v<H, NoHold>) {
        return unwrap(value);
    } else {
        return *hold;
    }
}

template <typename P>
using passed_t = decltype(pass(std::declval<typename P::Value&>(),
                               std::declval<decltype(hold(std::declval<const P&>(),
                                                          std::declval<typename P::Value&>()))&>()));

}  // namespace detail

// Runs `body` with the parameters obtained from `ctx` and answers the call.
template <typename Body, typename... Params>
void run_command(CallContext& ctx, const Body& body, const Params&... params) {
    shell::ReplyChannel& reply = ctx.invocation().reply;
    std::tuple<std::optional<typename Params::Value>...> values;
    std::string error;
    const std::tuple<const Params&...> descriptors(params...);
    bool obtained = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return ([&] {
            auto r = std::get<I>(descriptors).extract(ctx);
            if (!r) {
                error = r.error();
                return false;
            }
            std::get<I>(values).emplace(std::move(r).value());
            return true;
        }() && ...);
    }(std::index_sequence_for<Params...>{});
    if (!obtained) {
        reply.reject(std::move(error));
        return;
    }
    using Out = std::invoke_result_t<const Body&, detail::passed_t<Params>...>;
    try {
        // The holds live in this call's frame only: they end before the reply is sent,
        // and a body that throws unwinds through them.
        auto result = [&]<std::size_t... I>(std::index_sequence<I...>) -> Out {
            [[maybe_unused]] auto holds = std::make_tuple(detail::hold(std::get<I>(descriptors), *std::get<I>(values))...);
            [[maybe_unused]] std::string lock_error;
            if (!(detail::held(std::get<I>(descriptors), std::get<I>(holds), lock_error) && ...)) {
                return fail(std::move(lock_error));
            }
            return body(detail::pass(*std::get<I>(values), std::get<I>(holds))...);
        }(std::index_sequence_for<Params...>{});
        detail::send(reply, result);
    } catch (const std::exception& e) {
        reply.reject(e.what());
    } catch (...) {
        reply.reject("Command failed");
    }
}

// A synchronous command: answered inside the dispatcher's call.
template <typename Body, typename... Params>
Handler command(Body body, Params... params) {
    return [body = std::move(body), params...](shell::Invocation& inv) {
        CallContext ctx(inv);
        run_command(ctx, body, params...);
    };
}

// An asynchronous command: the invocation moves into a task of the command
// executor and the dispatcher's call returns at once. The task obtains the
// parameters, runs the body and answers, all on the executor's thread; the
// reply channel carries the answer back to the page from there. An executor that
// cannot take the task (no thread) leaves the answer to this call.
template <typename Body, typename... Params>
Handler async_command(Body body, Params... params) {
    return [body = std::move(body), params...](shell::Invocation& inv) {
        // Shared so the task stays copyable; once queued, only the executor touches it.
        auto moved = std::make_shared<shell::Invocation>(std::move(inv));
        Status posted = async_executor().post([body, params..., moved] {
            CallContext ctx(*moved);
            run_command(ctx, body, params...);
        });
        if (!posted) moved->reply.reject(posted.error());
    };
}

}  // namespace tarnwell::commands
