#pragma once

#include "core/records/survey_records.h"

namespace vantry {

/// The steered line, prepared in the Mercator plane, and how the fix lies to it, in metres.
struct [[gnu::packed]] Track {
    int16_t prepared;
    FixedText<30> name;
    double startX, startY;
    double endX, endY;
    double slope;
    double azimuth;
    double length;
    double offLine;   ///< positive to the right of the line
    double fromStart; ///< negative short of the start
    double toEnd;     ///< negative past the end
};
static_assert(sizeof(Track) == 112 && offsetof(Track, offLine) == 88);

/// The steered site, and the way from the fix to it.
struct [[gnu::packed]] SiteState {
    int16_t prepared;
    SiteRec site;
    double range;
    double bearing;
};
static_assert(sizeof(SiteState) == 126);

constexpr int mostRanges = 10;

/// The ranges behind a radio-range fix.
struct [[gnu::packed]] Observations {
    int16_t numObs;
    int16_t iterations;
    double range[mostRanges]; ///< horizontal, with the station's bias
    double azimuth[mostRanges];
    double residual[mostRanges];  ///< computed less observed
    uint32_t station[mostRanges]; ///< the station's place in its table, counted from 1
    char unused[130];

    int count() const { return std::clamp<int>(numObs, 0, mostRanges); }
};
static_assert(sizeof(Observations) == 414 && offsetof(Observations, station) == 244);

struct [[gnu::packed]] LoranTail {
    int16_t loranCode;
    double td[4];
    char unused[88];
    double loranValue;
};

struct [[gnu::packed]] GpsTail {
    char unused[40];
    int16_t status;
    double quality;
    int16_t dFlag;
};

struct [[gnu::packed]] TrackpointTail {
    static constexpr int towedFish = 1;

    int16_t transponder_id;
    char unused[8];
    double horiz_angle; ///< degrees from the ship's heading
    double slant_range;
    double x, y, z;
    double telemetry;
    int16_t error_codes;
};

struct [[gnu::packed]] DepthTail {
    uint8_t depthMark;
    char unused;
    double rawDepth;
    double correctedDepth;
    double soundVelocity;
};

struct [[gnu::packed]] BridgeTail {
    char unused[2];
    Track track;
    SiteState siteState;
};

/// What a sensor last said. Its bytes are the binary log's record, "nav.nav" and bridge packet 6.
struct [[gnu::packed]] NAV {
    uint8_t id; ///< the kind of the sensor that wrote it, which also tells what the tail is
    char padding;
    double tim;      ///< seconds since 1970, UTC
    double lat, lon; ///< radians; 0.0 means that there is no position
    double depth;    ///< metres
    double spd;      ///< knots over the ground
    double crs, hdg; ///< radians clockwise from north
    union {
        Observations ranges;
        LoranTail loran;
        GpsTail gps;
        TrackpointTail fish;
        DepthTail sounding;
        BridgeTail bridge;
    };

    void setPosition(Position position) {
        lat = position.lat;
        lon = position.lon;
    }
};
static_assert(sizeof(NAV) == 472 && offsetof(NAV, ranges) == 58 &&
              offsetof(NAV, loran.loranValue) == 180 && offsetof(NAV, gps.quality) == 100 &&
              offsetof(NAV, fish.error_codes) == 116 &&
              offsetof(NAV, sounding.soundVelocity) == 76 &&
              offsetof(NAV, bridge.siteState) == 172);

} // namespace vantry
