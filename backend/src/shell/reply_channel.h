// The one-shot answer to a command invocation. Whoever holds the channel answers
// exactly once, with the JSON text of a value or with an error text; the shell
// turns that into the page's resolved or rejected promise. A channel can be moved
// to another thread and answered there later: the shell carries the answer back
// to its main loop. A channel dropped without an answer rejects the call, so a
// page promise never stays unsettled.
#pragma once

#include <functional>
#include <string>

namespace tarnwell::shell {

struct Reply {
    bool ok = false;
    std::string text;  // ok: JSON text of the value; otherwise the error text
};

// Delivers a reply to the page. Called at most once, from any thread.
using ReplySender = std::function<void(Reply)>;

class ReplyChannel {
public:
    ReplyChannel() = default;
    explicit ReplyChannel(ReplySender sender) : sender_(std::move(sender)) {}
    ReplyChannel(ReplyChannel&& other) noexcept;
    ReplyChannel& operator=(ReplyChannel&& other) noexcept;
    ReplyChannel(const ReplyChannel&) = delete;
    ReplyChannel& operator=(const ReplyChannel&) = delete;
    ~ReplyChannel();

    // The first answer wins; later ones are ignored.
    void resolve(std::string json_text);
    void reject(std::string error_text);

    // True until the channel has answered (or was moved from).
    bool pending() const { return static_cast<bool>(sender_); }

    // The rejection sent by a channel that is destroyed without an answer.
    static constexpr const char* kDroppedText = "Command ended without a reply";

private:
    void send(Reply reply);
    ReplySender sender_;
};

}  // namespace tarnwell::shell
