// The lenient readings of the session's stored enum texts: a row written by hand or by
// another version reads with a fixed fallback instead of failing.
#include "storage/types.h"

namespace tarnwell::storage {

SessionMode parse_stored_session_mode(std::string_view text) {
    if (text == "Zen") return SessionMode::Zen;
    if (text == "Legend") return SessionMode::Legend;
    return SessionMode::Flow;
}

VictoryLevel parse_stored_victory_level(std::string_view text) {
    if (text == "Minimum") return VictoryLevel::Minimum;
    if (text == "Good") return VictoryLevel::Good;
    if (text == "Legend") return VictoryLevel::Legend;
    return VictoryLevel::Missed;
}

EndReason parse_stored_end_reason(std::string_view text) {
    if (text == "mission_complete") return EndReason::MissionComplete;
    if (text == "pulled_away") return EndReason::PulledAway;
    return EndReason::StoppingEarly;
}

}  // namespace tarnwell::storage
