#include "core/navigation/nav_file.h"

#include "core/records/far_data.h"
#include "core/records/record_file.h"
#include "core/system/messages.h"
#include "core/system/program.h"
#include "core/text/formatting.h"
#include "platform/gui/forms/boxes.h"

namespace vantry {
namespace {

/// The port that the next start should make active. There must be one, or that start fails.
const COM* portToResume() {
    const auto usable = [](const COM& com) {
        return com.enabled && com.kind == static_cast<uint8_t>(com.kind) && get_nav(com.port);
    };
    if (farData.navSensor && usable(*farData.navSensor)) return farData.navSensor;
    for (const COM& com : farData.com)
        if (usable(com) && sensorKind(com.kind).givesPosition) return &com;
    for (const COM& com : farData.com)
        if (usable(com)) return &com;
    return nullptr;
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
    if (debugMode) dumpNavRecord();
    return true;
}

bool saveNavFile(std::string_view path) {
    if (!farData.currentNav) return true;
    NAV stored = *farData.currentNav;
    if (const COM* port = portToResume(); port && port->kind != stored.id) {
        stored.id = static_cast<uint8_t>(port->kind);
        stored.ranges = {}; // the longest of the tails
    }
    return saveOrReport(path, bytesOf(stored));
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
