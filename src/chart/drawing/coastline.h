#pragma once

#include <cstdint>

namespace vantry {

constexpr int mostCoastPoints = 2500;

/// A ".cst" file is a 16-bit count and that many of these, in radians. A latitude of 0 lifts the
/// pen.
struct CoastPoint {
    float lat;
    float lon;
};
static_assert(sizeof(CoastPoint) == 8);

/// Reads the file that the settings name. If it cannot be opened, the last coastline stays.
bool loadCoastline();

void renderCoastline();

} // namespace vantry
