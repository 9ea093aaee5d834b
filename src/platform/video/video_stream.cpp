/*
 * Cuts a YUV4MPEG2 byte stream into frames and samples the newest one at the size asked for. Each
 * advance moves bytes from the source into a pending buffer, from which takeFrame lifts complete
 * frames; unfinished ones wait there for the next look. The format of the stream and that of the
 * held frame are kept apart, so a new header cannot change how the old frame is read.
 */
#include "platform/video/video_stream.h"

#include "platform/host/clock.h"
#include "platform/host/text.h"

#include <sstream>

namespace vantry {
namespace {

// More bytes than this without a line end are thrown away as noise, which keeps the buffer from
// growing without limit.
constexpr size_t longestHeader = 512;
constexpr size_t readSize = 65536;

/// Bounds the time spent on one look at a source, however fast it is.
constexpr int readsPerLook = 64;

std::optional<Point> chromaStepOf(const std::string& name) {
    if (name == "420" || name == "420jpeg" || name == "420mpeg2" || name == "420paldv")
        return Point{2, 2};
    if (name == "422") return Point{2, 1};
    if (name == "444") return Point{1, 1};
    // A zero step marks a grey stream, whereas no value means an unknown layout that is refused.
    if (name == "mono") return Point{};
    return std::nullopt;
}

} // namespace

// Rounds up so that odd edges keep their colour: 5 by 5 pixels in 4:2:0 have 3 by 3 samples.
Size VideoStream::Format::chromaSize() const {
    if (chromaStep == Point{}) return {};
    return {(size.width + chromaStep.x - 1) / chromaStep.x,
            (size.height + chromaStep.y - 1) / chromaStep.y};
}

size_t VideoStream::Format::frameBytes() const {
    // One luma plane and two colour planes: 640 by 480 in 4:2:0 takes 307200 + 2 * 76800 = 460800
    // bytes. The limit on the sides keeps this within an int.
    return size.width * size.height + 2 * chromaSize().width * chromaSize().height;
}

// Unknown words are skipped, and a missing rate or colour word leaves the default. A refused
// header leaves the stream without a format, so its frames are passed over until a good one comes.
std::optional<VideoStream::Format> VideoStream::readHeader(std::string_view line) {
    Format read;
    std::istringstream words{std::string(line)};
    for (std::string word; words >> word;) {
        std::istringstream value(word.substr(1));
        int frames = 0;
        int seconds = 0;
        if (word[0] == 'W') value >> read.size.width;
        if (word[0] == 'H') value >> read.size.height;
        // Ignore skips the colon. F30000:1001 gives 1000 * 1001 / 30000 = 33 ms.
        if (word[0] == 'F' && (value >> frames).ignore() >> seconds && frames > 0)
            read.frameMs = int64_t{1000} * seconds / frames;
        if (word[0] == 'C') {
            const auto step = chromaStepOf(value.str());
            if (!step) return std::nullopt;
            read.chromaStep = *step;
        }
    }
    const auto [shorter, longer] = std::minmax(read.size.width, read.size.height);
    return shorter > 0 && longer <= longestPictureSide ? std::optional(read) : std::nullopt;
}

// Takes at most one frame and erases what it has passed in a single step at the end.
bool VideoStream::takeFrame() {
    size_t start = 0;
    bool taken = false;
    while (!taken) {
        const size_t end = pending.find('\n', start);
        if (end == std::string::npos) {
            if (pending.size() - start > longestHeader) start = pending.size();
            break;
        }
        const std::string_view line(&pending[start], end - start);
        if (line.starts_with("YUV4MPEG2 ")) format = readHeader(line);
        if (format && line.starts_with("FRAME")) {
            // Leaving before start moves on keeps the FRAME line in the buffer, so it is found
            // again when more bytes have come.
            if (pending.size() - (end + 1) < format->frameBytes()) break;
            frame.assign(pending, end + 1, format->frameBytes());
            frameFormat = *format;
            taken = true;
        }
        // The pixels are skipped by their count, not searched, as they may contain line-end bytes.
        start = end + 1 + (taken ? frame.size() : 0);
    }
    pending.erase(0, start);
    return taken;
}

bool VideoStream::advance() {
    const int64_t now = host::monotonicMs();
    // A file could be read at any speed, so its frames are paced by the clock; a pipe is paced by
    // its writer.
    if (input.isFile() && now < nextFrameAt) return false;
    bool fresh = false;
    for (int reads = 0; reads < readsPerLook;) {
        if (takeFrame()) {
            fresh = true;
            // Keeps a steady beat but does not race to catch up. With a frame due at 1000 and 40
            // ms each, taking it at 1010 sets 1040, while taking it at 5000 sets 5000.
            nextFrameAt = std::max(nextFrameAt + frameFormat.frameMs, now);
            // A pipe is read on to its newest frame, so that the picture never lags.
            if (input.isFile()) break;
            continue;
        }
        ++reads;
        const size_t held = pending.size();
        // Half a frame left at the end must not be joined to later bytes. The emptied buffer also
        // ends the loop below.
        if (input.receive(pending, readSize) == host::Descriptor::Flow::Ended) pending.clear();
        if (pending.size() <= held) break;
    }
    return fresh;
}

Picture VideoStream::picture(Size size) const {
    if (frame.empty()) return Picture::from(size, [](Point) { return Yuv{}; });
    const Size luma = frameFormat.size;
    const Size chroma = frameFormat.chromaSize();
    const auto byteAt = [this](int index) { return static_cast<uint8_t>(frame[index]); };
    return Picture::from(size, [&](Point place) {
        const Point at = sampleAt(place, size, luma);
        const uint8_t y = byteAt(at.y * luma.width + at.x);
        // A grey stream has no colour planes, and its zero step must not reach the divisions
        // below.
        if (chroma.width == 0) return Yuv{.y = y};
        // For an 8 by 4 frame in 4:2:0, the pixel at 5, 3 has its U at 32 + 1 * 4 + 2 = 38 and its
        // V 8 bytes later, at 46.
        const int u = luma.width * luma.height + at.y / frameFormat.chromaStep.y * chroma.width +
                      at.x / frameFormat.chromaStep.x;
        return Yuv{y, byteAt(u), byteAt(u + chroma.width * chroma.height)};
    });
}

} // namespace vantry
