/*
 * Holds the range stations in one static table that is read and written as a whole. Other code
 * finds a station by its id or by a reference, which is its place in the table plus one. The
 * pointers handed out lead into the table itself, so a change made through one is what the next
 * save writes.
 */
#include "sensors/positioning/stations.h"

#include "core/records/record_file.h"
#include "core/text/formatting.h"
#include "platform/gui/forms/boxes.h"
#include "platform/host/process.h"

#include <array>

namespace vantry {
namespace {

constexpr const char* fileName = "stations.dat";

std::array<Station, stationCount> stations{};
DataFile file;
bool loaded = false;

} // namespace

bool loadStations() {
    const Status result = file.load(fileName, stations);
    if (result == status::CannotOpen) reportCannotOpen(fileName, file.failure());
    if (result == status::ShortRead) print(format("fread failed at %d in stations\n", __LINE__));
    // A failed load also clears the flag that an earlier good one had set.
    loaded = result == status::Ok;
    return loaded;
}

bool saveStations() {
    return file.save(fileName, bytesOf(stations), "Write failed 0\n");
}

bool stationsLoaded() {
    return loaded;
}

Station* findStationById(int id) {
    for (Station& station : stations)
        if (station.id == id) return &station;
    return nullptr;
}

Station* getStationByIndex(int index) {
    return index >= 0 && index < stationCount ? &stations[index] : nullptr;
}

uint32_t stationReference(const Station& station) {
    // The argument must be an element of the table and not a copy, since its address gives the
    // number. Counting from 1 leaves 0 free to mean no station.
    return &station - stations.data() + 1;
}

const Station* stationOf(const Observations& ranges, int index) {
    // Reference 3 leads to index 2. Reference 0 becomes -1, which getStationByIndex answers with
    // null.
    return getStationByIndex(static_cast<int>(ranges.station[index] - 1));
}

std::string formatStation(const Station& station) {
    const PositionText at = formatPosition(positionOf(station));
    // The widths are minimums: a name of more than 25 characters is printed whole and pushes the
    // columns after it to the right.
    return format("%-25s (%s) %-18s %-18s %9.1lf %03d\n", station.name.str().c_str(),
                  station.enabled ? "enabled" : "disabled", at.lat.c_str(), at.lon.c_str(),
                  station.depth, station.id);
}

void dumpStation(const Station& station) {
    const PositionText at = formatPosition(positionOf(station));
    messageBox("stations",
               format("name    : %s\nid      : %d\nenabled : %d\ndisplay : %d\n"
                      "        : %s %s\nbias    : %.1lf\ndelay   : %.1lf\n",
                      station.name.str().c_str(), station.id, station.enabled, station.display,
                      at.lat.c_str(), at.lon.c_str(), station.bias, station.delay));
}

} // namespace vantry
