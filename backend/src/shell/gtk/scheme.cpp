// Serving the embedded files. Each response names its Content-Type twice (the
// response's own and the header), because module scripts are refused unless the
// type is a JavaScript one, and carries the policy that limits the page to the
// app's own files. A file is decompressed for each request, and its stream owns
// the decompressed bytes until the web view has read them.
#include "shell/gtk/scheme.h"

#include <libsoup/soup.h>

#include <string>
#include <utility>

#include "shell/compressed/asset_response.h"
#include "shell/origin.h"

namespace tarnwell::shell::gtk {
namespace {

struct SchemeFiles {
    std::span<const EmbeddedFile> files;
};

void respond(WebKitURISchemeRequest* request, AssetResponse answer) {
    auto* body = new std::string(std::move(answer.body));
    GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                               [](gpointer p) { delete static_cast<std::string*>(p); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    const std::string content_type(answer.type);
    const std::string reason(answer.reason);
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), reason.c_str());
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
    g_bytes_unref(bytes);
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
    const auto* files = static_cast<const SchemeFiles*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    const EmbeddedFile* file = (uri && is_app_url(uri) && path) ? find_asset(files->files, path) : nullptr;
    respond(request, asset_response(file));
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
