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

std::optional<bool> take_boolean(JSCValue* value) {
    Release release{value};
    if (!value || !jsc_value_is_boolean(value)) return std::nullopt;
    return jsc_value_to_boolean(value) != FALSE;
}

std::optional<double> take_number(JSCValue* value) {
    Release release{value};
    if (!value || !jsc_value_is_number(value)) return std::nullopt;
    return jsc_value_to_double(value);
}

std::string take_json(JSCValue* value) {
    Release release{value};
    char* json = value ? jsc_value_to_json(value, 0) : nullptr;
    std::string out = json ? json : "null";
    g_free(json);
    return out;
}

JSCValue* property(JSCValue* object, const char* key) {
    if (!object || !jsc_value_is_object(object)) return nullptr;
    return jsc_value_object_get_property(object, key);
}

}  // namespace tarnwell::shell::gtk
