// Serving the embedded files. Each response names its Content-Type twice (the
// response's own and the header), because module scripts are refused unless the
// type is a JavaScript one, and carries the policy that limits the page to the
// app's own files. The files are static data, so the streams borrow them.
#include "shell/gtk/scheme.h"

#include <libsoup/soup.h>

#include <string>

#include "shell/origin.h"

namespace tarnwell::shell::gtk {
namespace {

struct SchemeFiles {
    std::span<const EmbeddedFile> files;
};

void respond(WebKitURISchemeRequest* request, int status, const char* reason, std::string_view type,
             std::string_view body) {
    GInputStream* stream = g_memory_input_stream_new_from_data(body.data(), static_cast<gssize>(body.size()), nullptr);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
    const std::string content_type(type);
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), reason);
    webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", content_type.c_str());
    soup_message_headers_append(headers, "Content-Security-Policy", std::string(content_security_policy()).c_str());
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    soup_message_headers_append(headers, "Cache-Control", "no-store");
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
    const auto* files = static_cast<const SchemeFiles*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    const EmbeddedFile* file = (uri && is_app_url(uri) && path) ? find_asset(files->files, path) : nullptr;
    if (!file) {
        respond(request, 404, "Not Found", "text/plain; charset=utf-8", "Not found");
        return;
    }
    respond(request, 200, "OK", content_type_for(file->path), file->data);
}

}  // namespace

void install_app_scheme(WebKitWebContext* context, std::span<const EmbeddedFile> files) {
    const std::string scheme(kAppScheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_request, new SchemeFiles{files},
                                           [](gpointer p) { delete static_cast<SchemeFiles*>(p); });
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace tarnwell::shell::gtk
