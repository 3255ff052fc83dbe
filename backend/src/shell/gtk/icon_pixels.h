// The window icon's pixels: 32 x 32 straight RGBA, row by row. The definition is
// generated at build time from backend/icons/32x32.png (tools/png_to_rgba.cpp), so
// the window and the installed icons show the same artwork.
#pragma once

#include <array>
#include <cstdint>

namespace tarnwell::shell::gtk {

inline constexpr int kWindowIconSize = 32;
extern const std::array<std::uint8_t, kWindowIconSize * kWindowIconSize * 4> kWindowIconRgba;

}  // namespace tarnwell::shell::gtk
