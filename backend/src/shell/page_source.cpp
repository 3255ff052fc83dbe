// The page's source, fixed when the program is built.
#include "shell/page_source.h"

#include "shell/assets.h"
#include "shell/origin.h"

namespace tarnwell::shell {

PageSource built_page_source() {
#ifdef TARNWELL_DEV_SERVER
    return PageSource::dev_server;
#else
    return PageSource::embedded;
#endif
}

std::string start_page_url(std::string_view page, PageSource source) {
    // Vite serves the front end's index.html at its root.
    if (source == PageSource::dev_server) return std::string(kDevServerOrigin) + "/";
    return std::string(kAppOrigin) + "/" + std::string(page);
}

bool is_page_url(std::string_view url, PageSource source) {
    return is_app_url(url) || (source == PageSource::dev_server && is_on_origin(url, kDevServerOrigin));
}

std::string_view page_content_security_policy(PageSource source) {
    if (source == PageSource::embedded) return content_security_policy();
    return "default-src 'self'; script-src 'self' 'unsafe-inline'; style-src 'self' 'unsafe-inline'; "
           "img-src 'self' data:; font-src 'self' data:; connect-src 'self' ws://localhost:1420; "
           "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

}  // namespace tarnwell::shell
