/*
 * Keeps one coastline in memory, read from the file named in the settings, and draws it on the
 * chart as a line through its points.
 */
#include "chart/drawing/coastline.h"

#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "core/records/configuration.h"
#include "core/records/record_file.h"

namespace vantry {
namespace {
std::optional<Coastline> loaded;
}

bool loadCoastline() {
    int16_t pointCount = 0;
    const auto bytes = readOrReport(getConfig().coastlineFile.str(),
                                    sizeof pointCount + mostCoastPoints * sizeof(CoastPoint));
    if (!bytes) return false;
    fillFrom(pointCount, *bytes);
    Coastline& coastline = loaded.emplace();
    // Stops at the stated count or at the last whole point, so a short file gives fewer points and
    // no read past its end.
    for (size_t at = sizeof pointCount;
         countOf(coastline) < pointCount && at + sizeof(CoastPoint) <= bytes->size();
         at += sizeof(CoastPoint))
        fillFrom(coastline.emplace_back(), std::string_view(*bytes).substr(at));
    return true;
}

const Coastline* getCoastline() {
    return loaded ? &*loaded : nullptr;
}

void renderCoastline(const Coastline* coastline) {
    if (!coastline || !getConfig().drawCoastline) return;
    Canvas canvas = selectChartPort(color::blue, RasterOp::Xnor);
    bool lifted = true;
    for (const CoastPoint& point : *coastline) {
        const auto place = point.lat == 0 ? std::nullopt : latLonToScreen(positionOf(point));
        if (place) lifted ? canvas.moveTo(place->exact) : canvas.lineTo(place->exact);
        // A point that lifts the pen, or that has no place on the screen, breaks the line, and the
        // next one with a place starts anew with moveTo.
        lifted = !place;
    }
}

} // namespace vantry
