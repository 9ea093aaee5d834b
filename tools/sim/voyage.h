#pragma once

#include "demo_survey.h"

namespace vantry::tools {

/// The ship and its towed body at one moment.
struct Moment {
    double time; ///< seconds since 1970
    Position ship;
    double heading; ///< radians
    double knots;
    double depth;
    double fishBearing; ///< from the ship's heading
    double fishDistance;
    double fishDepth;
};

/// The ship sails the survey's lines, comes back the way it went, and begins again.
Moment momentAt(double time, double secondsSailed);

} // namespace vantry::tools
