#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace vantry::host {

/// Owns one open file or device. Nothing done through it blocks on a pipe or a terminal.
class Descriptor {
public:
    Descriptor() = default;
    /// The flags and the mode are those of open(2). On failure the result is closed and errno tells
    /// why.
    Descriptor(const std::filesystem::path& path, int flags, unsigned mode = 0666);
    /// The same for a name in a folder that is held open, as openat(2).
    Descriptor(const Descriptor& folder, const std::string& name, int flags, unsigned mode = 0666);
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    ~Descriptor();

    explicit operator bool() const { return fd >= 0; }
    int get() const { return fd; }

    /// All that a file holds from where it is read; nothing, with errno telling why, after an
    /// error.
    std::optional<std::string> readRest() const;

    /// Writes the bytes until they are all written or the file takes no more; answers how many.
    size_t writeAll(std::string_view bytes) const;

    enum class Flow { Open, Ended };

    /// Appends at most so many of the bytes that wait.
    Flow receive(std::string& bytes, size_t most) const;

    /// Sends as much as the other side takes now and removes it from the queue.
    Flow send(std::string& queue) const;

private:
    int fd = -1;
};

} // namespace vantry::host
