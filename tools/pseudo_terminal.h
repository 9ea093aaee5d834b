#pragma once

#include "platform/host/descriptor.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>

namespace vantry::tools {

/// The far end of a serial cable. The near end is a device that a link leads to while this lives.
class PseudoTerminal {
public:
    explicit PseudoTerminal(std::filesystem::path linkPath)
        : link(std::move(linkPath)), far("/dev/ptmx", O_RDWR) {
        if (!far || unlockpt(far.get()) != 0)
            throw std::runtime_error("can't make a pseudo-terminal");
        const std::string device = ptsname(far.get());
        // Held open, so that the cable neither echoes nor hangs up while nobody is on it.
        near = host::Descriptor(device, O_RDWR);
        termios mode = nearMode();
        cfmakeraw(&mode);
        tcsetattr(near.get(), TCSANOW, &mode);
        std::filesystem::remove(link);
        std::filesystem::create_symlink(device, link);
    }

    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    ~PseudoTerminal() {
        std::error_code ignored;
        std::filesystem::remove(link, ignored);
    }

    /// Answers what the cable had no room for.
    std::string send(std::string bytes) const {
        far.send(bytes);
        // A look at the near end has the kernel deliver the bytes now rather than a moment later,
        // so that whoever waits on the line can have them at once.
        pollfd look{near.get(), POLLIN, 0};
        poll(&look, 1, 0);
        return bytes;
    }

    std::string receive() const {
        std::string bytes;
        far.receive(bytes, 65536);
        return bytes;
    }

    termios nearMode() const {
        termios mode{};
        tcgetattr(near.get(), &mode);
        return mode;
    }

private:
    std::filesystem::path link;
    host::Descriptor far;
    host::Descriptor near;
};

} // namespace vantry::tools
