#pragma once

#include "core/records/nav_record.h"

namespace vantry {

constexpr int stationCount = 10;

/// A fixed station of the radio range system. Ten of them are the file "stations.dat".
struct [[gnu::packed]] Station {
    uint8_t enabled;
    uint8_t display;
    int16_t id; ///< as the range system reports it
    FixedText<30> name;
    double lat, lon;
    double depth;
    double bias; ///< metres added to every horizontal range
    double delay;
};
static_assert(sizeof(Station) == 74 && offsetof(Station, lat) == 34);

bool loadStations();
bool saveStations();
bool stationsLoaded();

/// The first with that id, enabled or not.
Station* findStationById(int id);
Station* getStationByIndex(int index);

/// How `Observations` name a station, and the way back; null for a reference that names none.
uint32_t stationReference(const Station& station);
const Station* stationOf(const Observations& ranges, int index);

/// One line for a report, and every field in a box.
std::string formatStation(const Station& station);
void dumpStation(const Station& station);

} // namespace vantry
