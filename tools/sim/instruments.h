#pragma once

#include "sim/voyage.h"

#include <span>

namespace vantry::tools {

struct Instrument {
    const char* name;
    std::string (*message)(const Moment&); ///< what it sends, in its own format
};

std::span<const Instrument> instruments();

/// The head of the camera's YUV4MPEG2 stream, and its picture of the sea bed going by.
std::string cameraHeader();
std::string cameraFrame(double secondsSailed);

} // namespace vantry::tools
