// Operations on one window of the shell, in the units the window commands speak:
// setters take logical pixels, getters report physical pixels of the whole window.
// Called on the main thread only. Errors are the window system's texts.
#pragma once

#include <cstdint>

#include "core/result.h"

namespace tarnwell::shell {

struct PhysicalSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct PhysicalPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Text of the rejection for a size or position that is not a finite number.
inline constexpr const char* kInvalidGeometryText = "Invalid window geometry";

class WindowOps {
public:
    virtual ~WindowOps() = default;

    // Content size; clamped to the window's minimum and maximum and kept inside the
    // work area of its monitor, the top-left corner staying where it was asked to be.
    virtual Status resize(double width, double height) = 0;
    // Outer top-left corner; the window is kept inside the work area of its monitor.
    virtual Status move_to(double x, double y) = 0;
    // Starts the system's move of the window with the pointer, only while a primary
    // button press on the page is held; otherwise does nothing and succeeds.
    virtual Status start_dragging() = 0;
    virtual Result<PhysicalSize> outer_size() = 0;
    virtual Result<PhysicalPosition> outer_position() = 0;
    virtual Result<bool> is_always_on_top() = 0;
    virtual Status set_always_on_top(bool on_top) = 0;
};

}  // namespace tarnwell::shell
