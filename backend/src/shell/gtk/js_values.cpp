// Script value helpers; every branch releases the reference it was given.
#include "shell/gtk/js_values.h"

#include <memory>

namespace tarnwell::shell::gtk {
namespace {

struct Release {
    JSCValue* value;
    ~Release() {
        if (value) g_object_unref(value);
    }
};

}  // namespace

std::optional<std::string> take_string(JSCValue* value) {
    Release release{value};
    if (!value || !jsc_value_is_string(value)) return std::nullopt;
    // As bytes with their length: a C string would end at the first NUL the
    // page put in, and "name\0junk" would pass for "name".
    std::unique_ptr<GBytes, decltype(&g_bytes_unref)> bytes(jsc_value_to_string_as_bytes(value), g_bytes_unref);
    gsize size = 0;
    const auto* data = bytes ? static_cast<const char*>(g_bytes_get_data(bytes.get(), &size)) : nullptr;
    return data ? std::string(data, size) : std::string();
}

}  // namespace tarnwell::shell::gtk
