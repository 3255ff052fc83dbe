// Decompressing and answering for the embedded front-end files.
#include "shell/compressed/asset_response.h"

#include <brotli/decode.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/log.h"

namespace tarnwell::shell {

Result<std::string> brotli_decompress(std::string_view compressed, std::size_t size) {
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    if (!decoder) return fail("out of memory for the Brotli decoder");
    std::string out(size, '\0');
    std::size_t available_in = compressed.size();
    const auto* next_in = reinterpret_cast<const std::uint8_t*>(compressed.data());
    std::size_t available_out = size;
    auto* next_out = reinterpret_cast<std::uint8_t*>(out.data());
    const BrotliDecoderResult result =
        BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    switch (result) {
        case BROTLI_DECODER_RESULT_SUCCESS:
            // Bytes after the stream's end mean the stored file is not what was built.
            if (available_in != 0) return fail("data after the end of the Brotli stream");
            if (available_out != 0) {
                return fail("Brotli stream holds " + std::to_string(size - available_out) + " bytes, expected " +
                            std::to_string(size));
            }
            return out;
        case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
            return fail("Brotli stream cut short");
        case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
            return fail("Brotli stream holds more than the expected " + std::to_string(size) + " bytes");
        case BROTLI_DECODER_RESULT_ERROR:
            break;
    }
    return fail(std::string("damaged Brotli stream: ") +
                BrotliDecoderErrorString(BrotliDecoderGetErrorCode(decoder.get())));
}

AssetResponse asset_response(const EmbeddedFile* file) {
    if (!file) return {404, "Not Found", "text/plain; charset=utf-8", "Not found"};
    Result<std::string> body = brotli_decompress(file->compressed, file->size);
    if (!body) {
        log::error_line("Cannot serve " + std::string(file->path) + ": " + body.error());
        return {500, "Internal Server Error", "text/plain; charset=utf-8", "Internal server error"};
    }
    return {200, "OK", content_type_for(file->path), std::move(body).value()};
}

}  // namespace tarnwell::shell
