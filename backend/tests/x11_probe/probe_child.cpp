// A process that only waits to be ended: the tests copy it under the names of
// the applications they pretend to run. Given a title, it first shows a window
// of its own with that title and its pid, and makes it the active window as a
// window manager would (on the display of DISPLAY); the end-to-end tests switch
// the foreground application this way.
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply != nullptr ? reply->atom : XCB_NONE;
    std::free(reply);
    return a;
}

// The connection stays open for the life of the process, so the window does too.
bool show_active_window(const char* title) {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x) != 0) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_window_t window = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, root, 0, 0, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, atom(x, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, atom(x, "_NET_WM_NAME"), atom(x, "UTF8_STRING"), 8,
                        static_cast<std::uint32_t>(std::strlen(title)), title);
    xcb_map_window(x, window);
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, root, atom(x, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1,
                        &window);
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && !show_active_window(argv[1])) return 1;
    // Tells a waiting parent that the window is up.
    if (argc > 1) {
        static const char ready[] = "ready\n";
        (void)!write(STDOUT_FILENO, ready, sizeof ready - 1);
    }
    for (;;) pause();
}
