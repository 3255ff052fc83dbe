// One-shot reply channel: the sender is released as soon as it has been used, so
// a second answer has nowhere to go and the destructor can tell an unanswered
// channel from an answered one.
#include "shell/reply_channel.h"

#include <utility>

namespace tarnwell::shell {

ReplyChannel::ReplyChannel(ReplyChannel&& other) noexcept : sender_(std::exchange(other.sender_, nullptr)) {}

ReplyChannel& ReplyChannel::operator=(ReplyChannel&& other) noexcept {
    if (this != &other) {
        if (pending()) send({false, kDroppedText});
        sender_ = std::exchange(other.sender_, nullptr);
    }
    return *this;
}

ReplyChannel::~ReplyChannel() {
    if (pending()) send({false, kDroppedText});
}

void ReplyChannel::resolve(std::string json_text) { send({true, std::move(json_text)}); }

void ReplyChannel::reject(std::string error_text) { send({false, std::move(error_text)}); }

void ReplyChannel::send(Reply reply) {
    if (!sender_) return;
    ReplySender sender = std::exchange(sender_, nullptr);
    sender(std::move(reply));
}

}  // namespace tarnwell::shell
