// Build-time tool: turns a committed PNG into a C++ source holding its pixels as
// straight (not premultiplied) RGBA bytes, row by row, so the program carries the
// window icon without reading any file at run time.
//
//   png_to_rgba INPUT.png OUTPUT.cpp SIZE HEADER SYMBOL
//
// Fails when the image is not SIZE x SIZE with an alpha channel: a wrong render of
// the artwork must stop the build, not become a garbled icon.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s INPUT.png OUTPUT.cpp SIZE HEADER SYMBOL\n", argv[0]);
        return 2;
    }
    const char* input = argv[1];
    const int size = std::atoi(argv[3]);
    GError* error = nullptr;
    GdkPixbuf* image = gdk_pixbuf_new_from_file(input, &error);
    if (!image) {
        std::fprintf(stderr, "%s: %s\n", input, error->message);
        return 1;
    }
    if (gdk_pixbuf_get_width(image) != size || gdk_pixbuf_get_height(image) != size ||
        gdk_pixbuf_get_n_channels(image) != 4 || gdk_pixbuf_get_bits_per_sample(image) != 8) {
        std::fprintf(stderr, "%s: expected a %d x %d RGBA image with 8 bits a channel\n", input, size, size);
        return 1;
    }
    const guchar* pixels = gdk_pixbuf_read_pixels(image);
    const int stride = gdk_pixbuf_get_rowstride(image);

    std::ofstream out(argv[2], std::ios::trunc);
    out << "// Generated at build time from " << input << "; edit the artwork, not this file.\n"
        << "#include \"" << argv[4] << "\"\n\n"
        << "const std::array<std::uint8_t, " << size * size * 4 << "> " << argv[5] << "{{\n";
    for (int y = 0; y < size; ++y) {
        const guchar* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < size * 4; ++x) {
            out << (x % 16 == 0 ? "    " : " ") << static_cast<int>(row[x]) << ',';
            if (x % 16 == 15) out << '\n';
        }
    }
    out << "}};\n";
    g_object_unref(image);
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
