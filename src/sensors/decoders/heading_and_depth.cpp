/*
 * Decodes two gyros and a depth digitizer. The gyro parsers share one helper that scales and
 * stores the heading, while the digitizer's depth is joined to the current position.
 */
#include "sensors/decoders/heading_and_depth.h"

#include "core/records/far_data.h"
#include "core/text/numbers.h"
#include "core/text/strings.h"
#include "sensors/relay_board.h"

namespace vantry {
namespace {

constexpr double digitizerSoundVelocity = 1500;
constexpr int markInput = 1;

// Course and heading get the same value, in radians: 12345 with perDegree 100 is 123.45 degrees,
// stored as about 2.155. Without a value the record is left alone.
bool takeHeading(std::optional<double> value, double perDegree, NAV& nav) {
    if (value) nav.crs = nav.hdg = radians(*value / perDegree);
    return value.has_value();
}

} // namespace

bool parse_kvh(const std::string& line, NAV& nav) {
    const std::string fields = blankChar(line, ',');
    Scanner scan(fields);
    scan.word();
    return takeHeading(scan.real(), 1, nav);
}

bool parse_gantle(const std::string& line, NAV& nav) {
    return takeHeading(Scanner(line).real(), 100, nav);
}

bool parse_pdd(const std::string& line, NAV& nav) {
    const auto tenths = Scanner(line).integer();
    if (!tenths) return false;

    const Configuration& config = getConfig();
    const double raw = *tenths / 10.0;
    // Rescales from the digitizer's 1500 to the configured velocity: 123 tenths are 12.3 raw, and
    // at 1480 become about 12.14.
    const double corrected = raw / digitizerSoundVelocity * config.soundVelocity;
    depthMark = relayInput(markInput) == false; // the mark button pulls its line low
    nav.setPosition(positionOf(*farData.currentNav));
    nav.depth = config.depthCorrection ? corrected : raw;
    nav.sounding.depthMark = depthMark;
    nav.sounding.rawDepth = raw;
    nav.sounding.correctedDepth = config.depthCorrection ? corrected : 0;
    nav.sounding.soundVelocity = config.soundVelocity;
    // This changes the shared current record directly, not the caller's copy, so it must come
    // after the number has been checked.
    farData.currentNav->depth = nav.depth;
    return true;
}

} // namespace vantry
