#include "core/navigation/nav_file.h"

#include "core/records/far_data.h"
#include "core/records/record_file.h"
#include "core/system/messages.h"
#include "core/system/program.h"
#include "core/text/formatting.h"
#include "platform/gui/forms/boxes.h"

namespace vantry {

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
    if (debugMode) dumpNavRecord();
    return true;
}

bool saveNavFile(std::string_view path) {
    if (!farData.currentNav) return true;
    // The kind stays that of the sensor that wrote the record: the next start resumes that sensor
    // with its own last fix, or stops until a port of its kind is enabled.
    return saveOrReport(path, bytesOf(*farData.currentNav));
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
