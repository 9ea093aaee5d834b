#include "core/navigation/nav_file.h"

#include "core/records/far_data.h"
#include "core/records/record_file.h"
#include "core/system/messages.h"
#include "core/system/program.h"
#include "core/text/formatting.h"
#include "platform/gui/forms/boxes.h"

namespace vantry {
namespace {

/// The record that start-up filled from the file. It holds that fix until its sensor sends more.
const NAV* loaded = nullptr;

size_t slotOf(const NAV& record) {
    return static_cast<size_t>(&record - farData.navSlots.data());
}

bool holdsFix(const NAV& record) {
    return &record == loaded || farData.fillOrder.at(slotOf(record)) != 0;
}

/// The current record, unless its sensor has sent nothing in this run: then the latest record of
/// this run that holds a position, or none. A sensor of a position kind may have sent only its
/// speed and heading, and such a record would lose the last fix.
const NAV* recordToKeep() {
    const NAV* current = farData.currentNav;
    if (!current || holdsFix(*current)) return current;
    const NAV* latest = nullptr;
    uint64_t latestOrder = 0;
    for (size_t port = 0; port < farData.navSlots.size(); ++port) {
        const NAV& record = farData.navSlots[port];
        if (farData.fillOrder[port] > latestOrder && sensorKind(record.id).givesPosition &&
            isPosition(positionOf(record))) {
            latest = &record;
            latestOrder = farData.fillOrder[port];
        }
    }
    return latest;
}

} // namespace

bool loadNavFile(std::string_view path) {
    NAV stored{};
    const auto bytes = readOrReport(path, sizeof stored);
    if (!bytes) return false;
    if (bytes->size() < sizeof stored) {
        print(freadFailed);
        return false;
    }
    fillFrom(stored, *bytes);

    farData.navSensor = find_com(stored.id);
    if (!farData.navSensor) {
        printToScrollWindow("Null COM pointer");
        print(format("nav:767 Null COM pointer ID:%d\n", stored.id));
        return false;
    }
    farData.currentNav = get_nav(farData.navSensor->port);
    if (!farData.currentNav) {
        messageBox("nav", "Null NAV pointer");
        navExit("Null NAV pointer");
    }
    *farData.currentNav = stored;
    loaded = farData.currentNav;
    farData.fillOrder = {};
    if (debugMode) dumpNavRecord();
    return true;
}

bool saveNavFile(std::string_view path) {
    // The kind stays that of the sensor that wrote the record: the next start resumes that sensor
    // with its own last fix, or stops until a port of its kind is enabled.
    const NAV* kept = recordToKeep();
    return !kept || saveOrReport(path, bytesOf(*kept));
}

void dumpNavRecord() {
    const NAV& nav = *farData.currentNav;
    messageBox("nav.nav",
               format("id = %d\ntim = %s\nlat = %.8lf\nlon = %.8lf\nspd = %.2lf\ncrs = %.2lf\n"
                      "hdg = %.2lf\n",
                      nav.id, formatStandardTime(nav.tim).c_str(), nav.lat, nav.lon, nav.spd,
                      degrees(nav.crs), degrees(nav.hdg)));
}

} // namespace vantry
