#pragma once

#include "platform/host/devices/video_input.h"
#include "platform/video/picture.h"

namespace vantry {

/// The frames of a YUV4MPEG2 source. A source that stalls, ends or makes no sense just gives none.
class VideoStream {
public:
    explicit VideoStream(host::VideoInput source) : input(std::move(source)) {}

    /// Takes what the source has ready; true when that completed a new frame.
    bool advance();

    /// The newest frame at the given size; black before the first.
    Picture picture(Size size) const;

private:
    struct Format {
        Size size;
        Point chromaStep{2, 2}; ///< pixels to one colour sample; zero for a grey stream
        int64_t frameMs = 40;

        Size chromaSize() const;
        size_t frameBytes() const;
    };

    static std::optional<Format> readHeader(std::string_view line);
    bool takeFrame();

    host::VideoInput input;
    std::string pending;
    std::optional<Format> format;
    std::string frame;
    Format frameFormat;
    int64_t nextFrameAt = 0;
};

} // namespace vantry
