/*
 * Wraps the POSIX calls around one file number. readRest and writeAll loop until the file ends or
 * a call fails, while receive and send make a single attempt, so a caller comes back later for the
 * rest.
 */
#include "platform/host/descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vantry::host {
namespace {
bool worthRetrying() {
    return errno == EAGAIN || errno == EINTR;
}
} // namespace

// O_NOCTTY keeps a terminal opened here from becoming the program's controlling terminal.
Descriptor::Descriptor(const std::filesystem::path& path, int flags, unsigned mode)
    : fd(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode)) {}

Descriptor::Descriptor(const Descriptor& folder, const std::string& name, int flags, unsigned mode)
    : fd(::openat(folder.fd, name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode)) {}

Descriptor::~Descriptor() {
    if (fd >= 0) ::close(fd);
}

std::optional<std::string> Descriptor::readRest() const {
    std::string bytes;
    std::string block(65536, '\0');
    for (;;) {
        const ssize_t count = ::read(fd, block.data(), block.size());
        if (count < 0) return std::nullopt;
        if (count == 0) return bytes;
        bytes.append(block, 0, count);
    }
}

size_t Descriptor::writeAll(std::string_view bytes) const {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count <= 0) break;
        done += count;
    }
    return done;
}

Descriptor::Flow Descriptor::receive(std::string& bytes, size_t most) const {
    const size_t held = bytes.size();
    bytes.resize(held + most);
    const ssize_t count = ::read(fd, bytes.data() + held, most);
    // Decided before the resize below, which may disturb errno. A count of 0 is the end.
    const bool open = count > 0 || (count < 0 && worthRetrying());
    // With 10 bytes held, room for 100 more and 30 read, the string shrinks from 110 to 40; a
    // failed read leaves the 10.
    bytes.resize(held + std::max<ssize_t>(count, 0));
    return open ? Flow::Open : Flow::Ended;
}

Descriptor::Flow Descriptor::send(std::string& queue) const {
    if (queue.empty()) return Flow::Open;
    const ssize_t count = ::write(fd, queue.data(), queue.size());
    if (count < 0) return worthRetrying() ? Flow::Open : Flow::Ended;
    queue.erase(0, count);
    return Flow::Open;
}

} // namespace vantry::host
