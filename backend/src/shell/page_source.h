// Where the window's page comes from. A release build shows only the embedded files
// on the app's own origin. A development build (configured with TARNWELL_DEV_SERVER)
// loads the page from the local Vite server instead, for hot reload, and only there
// is that server's origin treated as the page's own: by the navigation policy, the
// bridge and the page's Content-Security-Policy.
#pragma once

#include <string>
#include <string_view>

namespace tarnwell::shell {

inline constexpr std::string_view kDevServerOrigin = "http://localhost:1420";

enum class PageSource { embedded, dev_server };

// What this program was built to load.
PageSource built_page_source();

// The address the window opens for the embedded page `page`, e.g. "index.html".
std::string start_page_url(std::string_view page, PageSource source = built_page_source());

// True for an address of the page's own origin: the app's, and with the
// development server also that server's.
bool is_page_url(std::string_view url, PageSource source = built_page_source());

// The policy the web view applies to every page it shows. With the development
// server it also allows what Vite's client needs: its inline start-up script and
// its hot-reload socket.
std::string_view page_content_security_policy(PageSource source = built_page_source());

}  // namespace tarnwell::shell
