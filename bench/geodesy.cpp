// Vantry's geodesy beside GeographicLib's, on the same seeded cases.

#include "core/geodesy/utm.h"
#include "demo_survey.h"
#include "support/workspace.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <benchmark/benchmark.h>
#include <random>

namespace vantry::test {
namespace {

using GeographicLib::Geodesic;
using tools::wgs84;

// The first three fields are drawn at random; `to` and `zone` are derived from them, so the direct
// and the inverse solution are timed on the same geometry.
struct Case {
    Position from;
    double bearing; ///< degrees
    double metres;
    Position to;
    UtmZone zone;
};

std::vector<Case> makeCases() {
    // The fixed seed makes each call return the same 1024 cases, so a routine and its counterpart
    // are timed on equal input.
    std::mt19937 random(1);
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution(low, high)(random);
    };
    std::vector<Case> cases(1024);
    for (Case& c : cases) {
        // These latitudes lie inside the span that UTM covers, 80 degrees south to 84 north. The
        // braces leave `to` and `zone` at their defaults until the next two lines fill them.
        c = {at(between(-80, 80), between(-179, 179)), between(0, 360), between(100, 150000)};
        c.to = displaced(c.from, c.bearing, c.metres);
        c.zone = ownUtmZone(c.from);
    }
    return cases;
}

template <class Compute>
void time(const char* name, Compute compute) {
    benchmark::RegisterBenchmark(name, [compute](benchmark::State& state) {
        // Built ahead of the loop over `state`, so making the cases is not part of the measured
        // time.
        const std::vector<Case> cases = makeCases();
        size_t next = 0;
        // The index wraps, so iteration 1024 takes case 0 again.
        for (auto _ : state) benchmark::DoNotOptimize(compute(cases[next++ % cases.size()]));
    });
}

bool registerAll() {
    time("arclen", [](const Case& c) { return arclen(c.from, c.to, wgs84); });
    // GeographicLib takes degrees where Position holds radians, so the conversions are timed with
    // the solution.
    time("Geodesic::Inverse", [](const Case& c) {
        Arc arc;
        Geodesic::WGS84().Inverse(degrees(c.from.lat), degrees(c.from.lon), degrees(c.to.lat),
                                  degrees(c.to.lon), arc.distance, arc.azimuth, arc.backAzimuth);
        return arc;
    });
    time("geodeticDirect",
         [](const Case& c) { return geodeticDirect(c.from, c.metres, radians(c.bearing), wgs84); });
    time("Geodesic::Direct", [](const Case& c) { return displaced(c.from, c.bearing, c.metres); });
    time("geoToUtm", [](const Case& c) { return geoToUtm(c.from, c.zone, wgs84); });
    time("TransverseMercator::Forward", [](const Case& c) {
        UtmPoint point;
        GeographicLib::TransverseMercator::UTM().Forward(zoneCentralMeridian(c.zone.number),
                                                         degrees(c.from.lat), degrees(c.from.lon),
                                                         point.easting, point.northing);
        return point;
    });
    return true;
}

// Initialising this constant runs the registration before main; the value itself carries nothing.
const bool registered = registerAll();

} // namespace
} // namespace vantry::test
