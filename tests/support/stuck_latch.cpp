// A relay board whose latch never reads back relay 8 as closed, for a program started with this
// library in LD_PRELOAD: the top bit of the byte read at 0x330 of a file named "relay.io" is clear.

#include <array>
#include <cstdint>
#include <dlfcn.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr off_t latch = 0x330;

bool isRegisterFile(int fd) {
    std::array<char, 4096> path{};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), path.data(), path.size());
    return length > 0 && std::string_view(path.data(), length).ends_with("/relay.io");
}

} // namespace

extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    using Read = ssize_t (*)(int, void*, size_t, off_t);
    static const auto next = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "pread"));
    const ssize_t result = next(fd, buffer, count, offset);
    if (result == 1 && offset == latch && isRegisterFile(fd))
        *static_cast<uint8_t*>(buffer) &= 0x7F;
    return result;
}
