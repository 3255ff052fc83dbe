// The answer to a request for an embedded front-end file: the file decompressed
// whole, or an error page. A file that does not decompress to exactly its recorded
// size is never served in part, so the page either loads as built or not at all.
// Apart from the GTK shell so that it is tested without a window; also apart from
// the portable shell interfaces, which the Windows cross build compiles without
// the Brotli library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/result.h"
#include "shell/assets.h"

namespace tarnwell::shell {

// The `size` bytes that `compressed` holds; an error when the stream is damaged,
// cut short, or decodes to any other length.
Result<std::string> brotli_decompress(std::string_view compressed, std::size_t size);

struct AssetResponse {
    int status;               // 200, 404 or 500
    std::string_view reason;  // "OK", "Not Found", "Internal Server Error"
    std::string_view type;    // the Content-Type
    std::string body;
};

// The response for `file` (nullptr: no such file). A file that fails to decompress
// is a 500 and a line on standard error.
AssetResponse asset_response(const EmbeddedFile* file);

}  // namespace tarnwell::shell
