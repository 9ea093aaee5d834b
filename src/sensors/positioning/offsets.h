#pragma once

#include "core/records/nav_record.h"

#include <optional>

// One offset for each sensor kind. A position sensor's leads from its antenna to the vessel
// reference point; the hydrophone's leads from that point to the hydrophone.
namespace vantry {

bool readOffsets(std::string_view path);
bool writeOffsets(std::string_view path);

/// Null for a number that is no kind.
Offset* getOffset(int kind);

/// Works out `dist` and `bearing` from `x` and `y`.
void offsetPolar(Offset& offset);

/// Moves the vessel reference point to where a valid fix puts it.
Status applyOffset(const NAV& nav);

/// No position until the first fix.
Position getVrpPosition();

std::optional<Position> sensorFromVrp(int kind);

} // namespace vantry
