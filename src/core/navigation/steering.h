#pragma once

#include "core/records/nav_record.h"

namespace vantry {

Track& getTrack();
SiteState& getSiteState();

void prepareLine(const LineRec& line);
void prepareSite(const SiteRec& site);

/// Measures a position against the prepared line.
Status lineOffsets(Position fix, const LineRec& line);
Status siteRangeBearing(Position fix, const SiteRec& site);

/// Measures a position against the steered line and site, preparing them first if need be.
void updateSteering(Position fix);

/// To be called when the steered line or site has changed, so that the figures follow at once.
void restartSteering();

} // namespace vantry
