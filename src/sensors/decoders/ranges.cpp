/*
 * Turns four slant ranges to stations into a position. Each usable range is reduced to a
 * horizontal one and added to the record's observations, which then go through calibration and on
 * to the solver, starting from the current position.
 */
#include "sensors/decoders/ranges.h"

#include "core/records/far_data.h"
#include "core/system/messages.h"
#include "core/text/numbers.h"
#include "sensors/positioning/calibration.h"
#include "sensors/positioning/offsets.h"
#include "sensors/positioning/range_solver.h"
#include "sensors/positioning/stations.h"

namespace vantry {
namespace {

struct SlantRange {
    int id;
    double metres;
};

void addRange(Observations& ranges, SlantRange slant) {
    const Station* station = findStationById(slant.id);
    if (!station)
        return printToScrollWindow(
            format("Received range for Unknown Transponder ID %03d\n", slant.id));
    // The height difference is one leg of a right triangle with the slant range as its longest
    // side: slant 130 and dz 50 give 120 before the bias. A slant shorter than dz would put a
    // negative number under the root.
    const double dz = getOffset(kind::DelNorte)->z - station->depth;
    if (!station->enabled || slant.metres == 0 || slant.metres < std::abs(dz)) return;

    // Skipped ranges take no slot, so the observations stay packed from index 0. The caller
    // empties them first, so its four slants fill at most four.
    const int i = ranges.numObs++;
    ranges.range[i] = std::sqrt(slant.metres * slant.metres - dz * dz) + station->bias;
    ranges.station[i] = stationReference(*station);
}

} // namespace

bool parse_trispo(const std::string& line, NAV& nav) {
    Scanner scan(line);
    scan.integer(3);
    std::array<SlantRange, 4> slants{};
    for (SlantRange& slant : slants) slant = {scan.integer(3).value_or(0), scan.real().value_or(0)};
    if (scan.failed()) {
        printToScrollWindow(format("Bad Trispo msg (%d)\n", scan.count()));
        return false;
    }

    nav.ranges = {};
    for (const SlantRange& slant : slants) addRange(nav.ranges, slant);
    calibrateWith(nav.ranges);

    // Solved in a local variable, so a failed solution can't disturb the position in the record.
    Position fix = positionOf(*farData.currentNav);
    const Status solved = reduceObservations(nav.ranges, fix);
    if (solved == status::Ok)
        nav.setPosition(fix);
    else if (solved == status::TooFewRanges)
        printToScrollWindow("Too few Ranges\n");
    else
        printToScrollWindow(format("reduceObservations Failed (%d)\n", solved));
    return true;
}

} // namespace vantry
