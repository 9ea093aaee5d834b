/*
 * Places a towed body from an acoustic measurement relative to the ship. The line is read into the
 * record's fish part, then a geodesic is run from the hydrophone's position, which needs a valid
 * ship fix. Another function writes the measurement out as text.
 */
#include "sensors/decoders/towed_body.h"

#include "core/geodesy/geodesic.h"
#include "core/navigation/fix.h"
#include "core/records/far_data.h"
#include "core/system/messages.h"
#include "core/text/numbers.h"
#include "sensors/positioning/offsets.h"

namespace vantry {
namespace {

bool readMeasurement(const std::string& line, TrackpointTail& fish) {
    constexpr size_t errorColumn = 63;
    if (contains(line, "-.-")) {
        printToScrollWindow("TrkptII Data Incomplete\n");
        return false;
    }
    Scanner scan(line);
    const auto number = [&scan] { return scan.real().value_or(0); };
    fish.transponder_id = truncated<int16_t>(scan.integer().value_or(0));
    scan.word();
    fish.horiz_angle = number();
    fish.slant_range = number();
    fish.x = number();
    fish.y = number();
    fish.z = number();
    fish.telemetry = number();
    // Read by column, not by the scanner, so a line under 65 characters is still accepted and
    // leaves the earlier error codes in place.
    if (line.size() >= errorColumn + 2)
        fish.error_codes = static_cast<int16_t>(substrToInt(line, errorColumn, 2));
    if (scan.failed()) printToScrollWindow(format("Bad TrkptII data (%d)\n", scan.count()));
    return !scan.failed();
}

} // namespace

bool parse_trkpt(const std::string& line, NAV& nav) {
    const NAV& ship = *farData.currentNav;
    // The measurement is read into nav.fish before the fix is checked, so a false result can leave
    // nav partly changed; decode_message then drops its copy.
    if (!readMeasurement(line, nav.fish) || !isFix(&ship)) return false;
    const auto hydrophone = sensorFromVrp(kind::Trackpoint);
    if (!hydrophone) return false;
    // The distance is horizontal, from x and y and not the slant range: 30 and 40 give 50. The
    // angle is relative to the ship, so 90 degrees with a heading of 45 gives a bearing of 135.
    const auto fish = geodeticDirect(*hydrophone, std::hypot(nav.fish.x, nav.fish.y),
                                     addAngles(radians(nav.fish.horiz_angle), headingForOffsets()));
    if (!fish) return false;

    nav.setPosition(*fish);
    nav.crs = ship.crs;
    nav.spd = ship.spd;
    nav.hdg = ship.hdg;
    return true;
}

// The order differs from the received line: x, y and z come before the angle and slant range here,
// so readMeasurement can't read this text back.
std::string formatTrackpointText(const TrackpointTail& fish) {
    return format("%d %.1lf %.1lf %.1lf %.1lf %.1lf %.1lf %d", fish.transponder_id, fish.x, fish.y,
                  fish.z, fish.horiz_angle, fish.slant_range, fish.telemetry, fish.error_codes);
}

} // namespace vantry
