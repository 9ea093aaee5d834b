#pragma once

#include "platform/host/descriptor.h"

#include <optional>

namespace vantry::host {

/// The bytes of one of the video sources that "host.toml" names: a file or a pipe.
class VideoInput {
public:
    /// Inputs count from 1. Nothing when the input has no source that can be opened.
    static std::optional<VideoInput> open(int input);

    /// A pipe is paced by its writer; a file has to be paced by its reader.
    bool isFile() const { return file; }

    /// Appends what waits, at most so many bytes. After the end the stream starts afresh: a file
    /// from its top, a pipe with its next writer.
    Descriptor::Flow receive(std::string& bytes, size_t most) const;

private:
    Descriptor source;
    bool file = false;
};

} // namespace vantry::host
