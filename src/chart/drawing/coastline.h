#pragma once

#include <cstdint>
#include <vector>

namespace vantry {

constexpr int mostCoastPoints = 2500;

/// A ".cst" file is a 16-bit count and that many of these, in radians. A latitude of 0 lifts the
/// pen.
struct CoastPoint {
    float lat;
    float lon;
};
static_assert(sizeof(CoastPoint) == 8);

using Coastline = std::vector<CoastPoint>;

/// Reads the file that the settings name. If it cannot be opened, the last coastline stays.
bool loadCoastline();

/// Null until a coastline has been read.
const Coastline* getCoastline();

/// Draws nothing for no coastline, or when the settings leave it out.
void renderCoastline(const Coastline* coastline);

} // namespace vantry
