// The system random source (getrandom, else /dev/urandom; BCryptGenRandom on Windows) and
// the RFC 9562 version 4 layout on top of it.
#include "core/uuid.h"

#include "core/log.h"

#include <array>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#include <bcrypt.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>
#endif

namespace tarnwell {
namespace {

[[noreturn]] void no_random_source() {
    // An identifier that might repeat would merge unrelated rows; stopping is the lesser harm.
    log::error_line("Fatal: the system random source is not available");
    std::abort();
}

#ifndef _WIN32
bool fill_from_urandom(std::span<std::byte> out) {
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return done == out.size();
}
#endif

}  // namespace

void fill_random(std::span<std::byte> out) {
#ifdef _WIN32
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(out.data()),
                                        static_cast<ULONG>(out.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
        no_random_source();
    }
#else
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::getrandom(out.data() + done, out.size() - done, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kernels or sandboxes without the system call still have the device.
            if (fill_from_urandom(out.subspan(done))) return;
            no_random_source();
        }
        done += static_cast<std::size_t>(n);
    }
#endif
}

std::string new_uuid_v4() {
    std::array<std::byte, 16> bytes;
    fill_random(bytes);
    bytes[6] = (bytes[6] & std::byte{0x0f}) | std::byte{0x40};
    bytes[8] = (bytes[8] & std::byte{0x3f}) | std::byte{0x80};

    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        const auto b = std::to_integer<unsigned>(bytes[i]);
        text.push_back(hex[b >> 4]);
        text.push_back(hex[b & 0x0f]);
    }
    return text;
}

}  // namespace tarnwell
