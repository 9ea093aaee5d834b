/*
 * Plays one of three video sources into a screen overlay, with the board's settings kept in
 * file-wide state. The setters just store a value and mark the picture outdated; the overlay's
 * advance callback later builds the new picture from the current stream, adjusts it and shows it.
 * A window has to be placed before stills can be saved or loaded, because its rectangle gives
 * every picture its size.
 */
#include "platform/video/video_kit.h"

#include "platform/gui/screen.h"
#include "platform/host/files/file.h"
#include "platform/host/files/save.h"
#include "platform/host/text.h"
#include "platform/video/video_stream.h"

#include <array>

namespace vantry {
namespace {

constexpr int neutral = 50;
constexpr int monochromeMode = 3;
constexpr size_t stillFileLimit = size_t{64} << 20;

// The sources stay open from one start of the board to the next: closing a pipe ends its writer.
std::array<std::optional<VideoStream>, 3> streams;
// Counts from 0, while callers count from 1.
int currentInput = 0;
std::array<int, 3> levels{};
std::array<int, 9> registers{};
bool monochrome = false;
bool frozen = false;
bool outdated = false; ///< a setting has changed since the picture was made
Picture shown;
Overlay overlay;

// Values of 0 or less count as neutral and those above 100 as 100. Levels 0 and 70 therefore give
// a brightness of (50 + 70) / 2 = 60.
Adjustments adjustments() {
    const auto set = [](int value) { return value > 0 ? std::min(value, 100) : neutral; };
    return {.brightness = (set(levels[1]) + set(levels[2])) / 2,
            .contrast = set(registers[1]),
            .saturation = set(registers[3]),
            .gain = (set(registers[6]) + set(registers[7]) + set(registers[8])) / 3,
            .hue = set(registers[4]),
            .monochrome = monochrome};
}

// Keeps the picture in both forms: the Yuv pixels for saving and their RGB values for the overlay.
void show(Picture picture) {
    shown = std::move(picture);
    overlay.pixels.clear();
    for (const Yuv pixel : shown.pixels) overlay.pixels.push_back(rgbOf(pixel));
}

Picture blackPicture() {
    return Picture::from(overlay.rect.size(), [](Point) { return Yuv{}; });
}

bool advance() {
    std::optional<VideoStream>& stream = streams[currentInput];
    // The stream is read even while frozen, so its source keeps moving.
    outdated |= stream && stream->advance();
    // When frozen, the flag is not reached and stays set, so the first look after the freeze makes
    // a new picture.
    if (frozen || !std::exchange(outdated, false)) return false;
    Picture live = stream ? stream->picture(overlay.rect.size()) : blackPicture();
    adjust(live, adjustments());
    show(std::move(live));
    return true;
}

} // namespace

int videoInit() {
    int result = NoVideoSource;
    for (int i = 0; i < countOf(streams); ++i) {
        // A source that is open already is kept, and a missing one is tried again at each start.
        if (!streams[i])
            if (auto source = host::VideoInput::open(i + 1)) streams[i].emplace(std::move(*source));
        if (streams[i]) result = 0;
    }
    frozen = false;
    return result;
}

void videoReset() {
    setOverlay(nullptr);
    // The empty rectangle makes saving and loading fail until a window is placed again. The
    // streams stay open.
    overlay.rect = {};
}

int videoPlaceWindow(int input, const Rect& area) {
    if (area.empty()) return VideoNotPlaced;
    // This also ends a freeze and marks the picture outdated, so the black one below lasts until
    // the next advance.
    videoSelectInput(input);
    // Has to come before blackPicture, which takes its size from here.
    overlay.rect = area;
    overlay.advance = advance;
    show(blackPicture());
    setOverlay(&overlay);
    return 0;
}

void videoSetKeyColor(Color key) {
    overlay.key = key;
}

void videoFreeze(bool freeze) {
    frozen = freeze;
    outdated = true;
}

void videoSetLevel(int index, int value) {
    // An index outside the array throws, and nothing is changed.
    levels.at(index) = value;
    outdated = true;
}

void videoSetRegister(int index, int value) {
    registers.at(index) = value;
    outdated = true;
}

void videoSelectInput(int input) {
    // Numbers out of range go to the nearest input: 0 selects the first and 9 the third.
    currentInput = std::clamp(input, 1, countOf(streams)) - 1;
    videoFreeze(false);
}

void videoSetControl(int mode) {
    monochrome = mode == monochromeMode;
    outdated = true;
}

int videoSaveImage(std::string_view path) {
    if (overlay.rect.empty()) return VideoNotPlaced;
    // The picture is saved at the window's size with the adjustments already in it.
    return host::saveFile(path, stillFileOf(shown)) == host::SaveResult::Saved ? 0
                                                                               : StillNotWritten;
}

int videoLoadImage(std::string_view path) {
    if (overlay.rect.empty()) return VideoNotPlaced;
    const auto still = pictureOfStill(host::readFile(path, stillFileLimit).value_or(""));
    if (!still) return StillNotRead;
    // The still is shown without adjust, since a saved picture has been through it. Unless frozen,
    // the next new frame or changed setting replaces it.
    show(still->scaledTo(overlay.rect.size()));
    setOverlay(&overlay);
    return 0;
}

} // namespace vantry
