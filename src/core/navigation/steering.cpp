/*
 * Holds the one track and site state and measures the ship against them. prepareLine projects the
 * line once; lineOffsets finds the abeam point in that plane, then takes its distances on the
 * ellipsoid. A changed line does not clear the prepared flag by itself, which is why
 * restartSteering prepares both again.
 */
#include "core/navigation/steering.h"

#include "core/geodesy/geodesic.h"
#include "core/geodesy/mercator.h"
#include "core/navigation/fix.h"
#include "core/records/far_data.h"

namespace vantry {
namespace {

Track track;
SiteState siteState;

/// The point of the prepared line, drawn on past its ends, that lies abeam of the fix.
Position footPoint(Position fix, const Ellipsoid& ellipsoid) {
    const MercatorPoint at = mercatorForward(fix, ellipsoid);
    const double m = track.slope;
    // This is the perpendicular's foot, counted from the line's end. With slope 1 and a ship 2 m
    // due east of the end, it lies 1 m east and 1 m north.
    const double east =
        (mercatorEastOf(at.x, track.endX, ellipsoid) + m * (at.y - track.endY)) / (1 + m * m);
    return mercatorInverse({track.endX + east, track.endY + m * east}, ellipsoid);
}

} // namespace

Track& getTrack() {
    return track;
}

SiteState& getSiteState() {
    return siteState;
}

void prepareLine(const LineRec& line) {
    const Ellipsoid* ellipsoid = getEllipsoid();
    // The track stays as it was; if it was never prepared, updateSteering tries again at the next
    // fix.
    if (!ellipsoid) return;
    const MercatorPoint start = mercatorForward(line.start(), *ellipsoid);
    MercatorPoint end = mercatorForward(line.end(), *ellipsoid);
    // A metre's nudge keeps the slope finite and away from zero.
    if (end.y == start.y) end.y += 1;
    if (end.x == start.x) end.x += 1;

    track.prepared = 1;
    track.name = line.name;
    track.startX = start.x;
    track.startY = start.y;
    track.endX = end.x;
    track.endY = end.y;
    // The run is taken the short way round because x jumps at Greenwich, and a line across it
    // would otherwise get a false slope.
    track.slope = (end.y - start.y) / mercatorEastOf(end.x, start.x, *ellipsoid);
    track.azimuth = line.bearing;
    track.length = line.range;
}

void prepareSite(const SiteRec& site) {
    siteState.site = site;
    siteState.prepared = 1;
}

// The line must be the one last prepared: the foot comes from the track, the bearing and ends from
// this argument.
Status lineOffsets(Position fix, const LineRec& line) {
    const Ellipsoid* ellipsoid = getEllipsoid();
    if (fix.lat == 0 || fix.lon == 0 || !ellipsoid) return status::NoPosition;
    const Position foot = footPoint(fix, *ellipsoid);
    const auto toFoot = arclen(fix, foot);
    const auto toStart = arclen(foot, line.start());
    const auto toEnd = arclen(foot, line.end());
    if (!toFoot || !toStart || !toEnd) return status::NoPosition;

    const auto toStarboard = [&](const Arc& arc) {
        return std::sin(arc.azimuth - line.bearing) > 0;
    };
    const auto ahead = [&](const Arc& arc) { return std::cos(arc.azimuth - line.bearing) > 0; };
    // On a line running north, a foot due east puts the ship to port, so offLine is negative.
    // fromStart is negative before the start, and toEnd past the end.
    track.offLine = toStarboard(*toFoot) ? -toFoot->distance : toFoot->distance;
    track.fromStart = ahead(*toStart) ? -toStart->distance : toStart->distance;
    track.toEnd = ahead(*toEnd) ? toEnd->distance : -toEnd->distance;
    return status::Ok;
}

Status siteRangeBearing(Position fix, const SiteRec& site) {
    const auto arc = arclen(fix, positionOf(site));
    if (!arc) return status::NoPosition;
    siteState.range = arc->distance;
    siteState.bearing = arc->azimuth;
    return status::Ok;
}

void updateSteering(Position fix) {
    const Configuration& config = getConfig();
    if (!track.prepared) prepareLine(config.currentLine);
    // The status is dropped: a failed measurement leaves the former figures standing.
    lineOffsets(fix, config.currentLine);
    if (!siteState.prepared) prepareSite(config.currentSite);
    siteRangeBearing(fix, config.currentSite);
}

void restartSteering() {
    prepareLine(getConfig().currentLine);
    prepareSite(getConfig().currentSite);
    if (isFix(farData.currentNav)) updateSteering(positionOf(*farData.currentNav));
}

} // namespace vantry
