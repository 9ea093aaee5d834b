/*
 * Keeps the recent fixes and derives a smoothed speed and a course from them. updateHistory alone
 * adds samples; elapsedTime reads them and writes its answer into the caller's record. processFix
 * adds none itself, and it updates the steering before the filter, so the steering follows even
 * when there is no new sample.
 */
#include "core/navigation/history.h"

#include "core/geodesy/geodesic.h"
#include "core/navigation/fix.h"
#include "core/navigation/steering.h"
#include "core/records/far_data.h"
#include "core/text/formatting.h"

namespace vantry {
namespace {

constexpr size_t mostSamples = 50;
constexpr double sampleSpacing = 5;
constexpr double knotsPerMetreASecond = 1.9438445;

/// The newest sample that is at least the filter's span old; never the very oldest.
const Fix& spanStart(const History& history, double span) {
    // Index 1 is the floor, taken even if younger than the span. The subtraction needs two
    // samples, which elapsedTime ensures. With samples 5 s apart and a span of 12, those aged 5
    // and 10 are passed over for 15.
    size_t i = history.fix.size() - 2;
    while (i > 1 && history.fix.back().tim - history.fix[i].tim < span) --i;
    return history.fix[i];
}

} // namespace

History& getHistory() {
    static History history;
    return history;
}

void updateHistory(History& history) {
    const NAV* nav = farData.currentNav;
    if (!isFix(nav)) return;
    if (!history.fix.empty()) {
        const double sinceLast = nav->tim - history.fix.back().tim;
        if (sinceLast < -oldestFix)
            history = {}; // the clock was set back
        else if (sinceLast < sampleSpacing)
            return;
    }
    if (history.fix.size() == mostSamples) history.fix.pop_front();
    history.fix.push_back({nav->tim, nav->lat, nav->lon});
}

Status elapsedTime(History& history, NAV& nav) {
    if (history.fix.size() < 3) return status::TooFewSamples;
    const Fix& newest = history.fix.back();
    // A sample enters the average once, however often this is called; the course is left alone.
    if (newest.tim == history.lastUsedTime) {
        nav.spd = history.lastSpeed;
        return status::NoNewSample;
    }

    const Configuration& config = getConfig();
    const Fix& older = spanStart(history, config.filterTime);
    const auto arc = arclen(positionOf(older), positionOf(newest));
    if (!arc) return status::NoPosition;
    history.lastUsedTime = newest.tim;
    const double raw = arc->distance / (newest.tim - older.tim) * knotsPerMetreASecond;

    // A speed of exactly nothing is no history to smooth with, so the next one is taken as it is.
    const double weight = config.filterWeight;
    // The weight is the percentage given to the new value: at 20, a held 10 knots and a raw 12
    // make (80 * 10 + 20 * 12) / 100 = 10.4.
    history.lastSpeed =
        history.lastSpeed == 0 ? raw : ((100 - weight) * history.lastSpeed + weight * raw) / 100;
    nav.spd = history.lastSpeed;
    nav.crs = arc->azimuth;
    return status::Ok;
}

Status processFix(NAV& nav, History& history) {
    if (const Status result = checkFix(&nav); result != status::Ok) return result;
    updateSteering(positionOf(nav));
    return elapsedTime(history, nav);
}

std::string formatFix(const Fix& fix) {
    return formatLatitude(fix.lat) + '\n' + formatLongitude(fix.lon) + '\n';
}

} // namespace vantry
