/*
 * Opens a configured source by its number and reads it in pieces, going back to the top when a
 * file ends.
 */
#include "platform/host/devices/video_input.h"

#include "platform/host/settings.h"
#include "platform/host/text.h"

#include <fcntl.h>
#include <unistd.h>

namespace vantry::host {

std::optional<VideoInput> VideoInput::open(int input) {
    if (input < 1 || input > countOf(settings().videoInputs)) return std::nullopt;
    VideoInput opened;
    opened.source = Descriptor(settings().videoInputs[input - 1], O_RDONLY);
    if (!opened.source) return std::nullopt;
    // A pipe can't seek, so success marks a file.
    opened.file = lseek(opened.source.get(), 0, SEEK_SET) == 0;
    // Room for whole frames between two looks at the pipe.
    if (!opened.file) fcntl(opened.source.get(), F_SETPIPE_SZ, 1 << 20);
    return opened;
}

Descriptor::Flow VideoInput::receive(std::string& bytes, size_t most) const {
    const Descriptor::Flow flow = source.receive(bytes, most);
    // The call that meets the end still answers Ended; the next one reads from the top.
    if (file && flow == Descriptor::Flow::Ended) lseek(source.get(), 0, SEEK_SET);
    return flow;
}

} // namespace vantry::host
