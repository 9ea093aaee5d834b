#pragma once

#include "platform/graphics/surface.h"

#include <string>

namespace vantry {

struct PageSetup {
    bool color = false;
    /// At 100 % a pixel is a hundredth of an inch, so a chart of 700 pixels fills the page's width.
    int xPercent = 100;
    int yPercent = 100;
};

// Each gives one whole print job. In black and white, every colour but white prints black.
std::string postScriptJob(const Surface& picture, const PageSetup& setup);
std::string pclJob(const Surface& picture, const PageSetup& setup);

} // namespace vantry
