#pragma once

#include "core/geodesy/position.h"
#include "core/records/fixed_text.h"

#include <cstddef>
#include <cstdint>

// The records that "nav.cfg" holds whole copies of. Angles are radians, lengths metres. The link
// fields only keep their place in the files: they are written as zeros and never read.
namespace vantry {

struct [[gnu::packed]] LineRec {
    uint32_t prev;
    FixedText<30> name;
    int16_t num;
    int16_t display;
    double startLat, startLon;
    double endLat, endLon;
    double range;
    double bearing;
    uint32_t next;

    Position start() const { return {startLat, startLon}; }
    Position end() const { return {endLat, endLon}; }
    void setEnds(Position from, Position to) {
        startLat = from.lat;
        startLon = from.lon;
        endLat = to.lat;
        endLon = to.lon;
    }
};
static_assert(sizeof(LineRec) == 90 && offsetof(LineRec, startLat) == 38);

struct [[gnu::packed]] VideoStill {
    FixedText<16> fileName; ///< empty when there is no picture
    int16_t imageType;
    int16_t x1, y1, x2, y2; ///< where on the screen it was taken
};
static_assert(sizeof(VideoStill) == 26);

struct [[gnu::packed]] SiteRec {
    uint32_t prev;
    int16_t sampleType;
    int16_t display;
    FixedText<30> name;
    double lat, lon;
    double depth;
    FixedText<16> historyFile;
    VideoStill still;
    uint32_t next;
};
static_assert(sizeof(SiteRec) == 108 && offsetof(SiteRec, lat) == 38 &&
              offsetof(SiteRec, still) == 78);

/// A displacement on board.
struct [[gnu::packed]] Offset {
    int16_t reserved;
    double x; ///< to starboard
    double y; ///< forward
    double z;
    double dist;    ///< the horizontal length
    double bearing; ///< clockwise from the heading
};
static_assert(sizeof(Offset) == 42);

struct [[gnu::packed]] GridPoint {
    double x; ///< easting
    double y; ///< northing
};

struct [[gnu::packed]] PlotterPoint {
    int16_t x, y;
};

struct [[gnu::packed]] PlotSettings {
    enum Destination : int16_t { Chart, Plotter };

    int16_t destination;
    int16_t Interval; ///< seconds between two drawn records
    int16_t sensor;
    double start, stop;
    double centerLat, centerLon;
    double xres, yres; ///< plotter units per metre
    GridPoint center_UTM;
    int32_t scale;
    FixedText<120> file;
    PlotterPoint p1, p2, center;
    // The plotter's output factors, when it was asked for them; the rest is kept as it was read.
    int16_t outputFactorX;
    char reserved1[6];
    int16_t outputFactorY;
    char reserved2[6];
    uint32_t plotterCom;
};
static_assert(sizeof(PlotSettings) == 226 && offsetof(PlotSettings, scale) == 70 &&
              offsetof(PlotSettings, p1) == 194 && offsetof(PlotSettings, outputFactorX) == 206 &&
              offsetof(PlotSettings, outputFactorY) == 214);

} // namespace vantry
