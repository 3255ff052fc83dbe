// Build-time tool: compresses one file with Brotli at its highest quality, so the
// program carries the front end's files compressed and the shell decompresses them
// when the page asks. The output depends only on the input and the library, so a
// build is reproducible.
//
//   brotli_compress INPUT OUTPUT
#include <brotli/encode.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT OUTPUT\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::vector<std::uint8_t> output(BrotliEncoderMaxCompressedSize(input.size()));
    std::size_t output_size = output.size();
    // A maximum of 0 means the input is too large for a one-shot call.
    if (output_size == 0 ||
        !BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, input.size(),
                               reinterpret_cast<const std::uint8_t*>(input.data()), &output_size, output.data())) {
        std::fprintf(stderr, "%s: compression failed\n", argv[1]);
        return 1;
    }

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(output.data()), static_cast<std::streamsize>(output_size));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
