#pragma once

#include "chart/drawing/coastline.h"
#include "core/records/far_data.h"
#include "sensors/positioning/stations.h"

#include <map>
#include <optional>
#include <vector>

namespace vantry::tools {

/// The data that a working directory starts with.
struct Cruise {
    std::string hostSettings;
    Configuration config{};
    std::array<COM, portCount> ports{};
    NAV lastFix{};
    std::array<Station, stationCount> stations{};
    std::vector<LineRec> lines;
    std::vector<SiteRec> sites;
    std::vector<CoastPoint> coast;

    void connect(int port, int kind, int baud, int interval);

    /// The bytes of each data file, by its name.
    std::map<std::string, std::string> files() const;
};

/// Nothing planned, both logs on, and a GPS expected on COM1.
Cruise emptyCruise();

/// The sensor kind that a last fix made anew beside this port file names, so that vantry starts
/// with the ports as they are: the first enabled port that gives a position, else the first
/// enabled port. A longer port file counts by its first ten records, as vantry reads it; none for
/// a shorter one, or one with no port enabled.
std::optional<int> kindToResume(std::string_view portFile);

/// The survey that vantry-sim sails, with its instruments connected.
Cruise demonstrationCruise();

} // namespace vantry::tools
