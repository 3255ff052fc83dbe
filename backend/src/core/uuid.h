// Random version 4 UUIDs, the identifiers of sessions, events, parking-lot items, user
// presets, catalogue rows and unlocked badges.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace tarnwell {

// Fills out with bytes from the operating system's random source. Never returns short:
// a system without a working random source ends the process.
void fill_random(std::span<std::byte> out);

// 36 lower-case characters, 8-4-4-4-12 hex digits; version nibble 4, variant bits 10.
std::string new_uuid_v4();

}  // namespace tarnwell
