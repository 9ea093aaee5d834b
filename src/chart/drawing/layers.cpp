#include "chart/drawing/layers.h"

#include "chart/drawing/markers.h"
#include "chart/drawing/symbols.h"
#include "chart/plan/lines.h"
#include "chart/plan/sites.h"
#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "core/navigation/fix.h"
#include "core/records/far_data.h"
#include "core/system/messages.h"
#include "sensors/positioning/offsets.h"
#include "sensors/positioning/stations.h"

#include <array>
#include <span>

namespace vantry {
namespace {

constexpr int heavyPen = 3;

/// How far the mark of the site in the site view reaches from its centre, and a pixel more.
constexpr int siteReach = 6;

void drawSurveyLine(const LineRec& line, int penSize) {
    const auto start = latLonToScreen(line.start());
    const auto end = latLonToScreen(line.end());
    if (!start || !end) return;
    Canvas canvas = selectChartPort(color::green, RasterOp::Xnor, penSize);
    canvas.moveTo(start->exact);
    canvas.lineTo(end->exact);
    drawLabel(line.name.str(), end->pixel(), {5, 7});
}

bool isSteered(const LineRec& line) {
    const LineRec& steered = getConfig().currentLine;
    return line.name == steered.name && line.start() == steered.start() &&
           line.end() == steered.end();
}

/// Each sensor kind has the colour of its number.
void drawSensorMark(Position position, int sensor) {
    if (isPosition(position))
        drawMarkerAt(selectChartPort(sensor), getConfig().historyMarker, position);
}

/// A box's distance, and where it may be written: beside the box's left side, above the middle.
struct RangeLabel {
    std::string text;
    Rect room;

    /// The digits reach up from the base line by their height, and to the right by their width.
    bool fits(Size size) const {
        return size.height < room.height() && labelWidth(text, size) < room.width();
    }
};

/// All at one size, the largest that suits every label; where the room is short the characters
/// are narrowed, and a label that would not fit even so is left out.
void drawRangeLabels(std::span<const RangeLabel> labels) {
    constexpr Size usual{7, 12};
    constexpr int narrowest = 3;
    const auto allFit = [&](Size size) {
        return std::ranges::all_of(labels, [&](const RangeLabel& label) {
            return label.fits(size) || !label.fits({narrowest, usual.height});
        });
    };
    Size size = usual;
    while (size.width > narrowest && !allFit(size)) --size.width;
    for (const RangeLabel& label : labels)
        if (label.fits(size)) drawLabel(label.text, {label.room.x1, label.room.y2 - 1}, size);
}

} // namespace

void drawSurveyLines() {
    const int count = countLines();
    for (int i = 0; i < count; ++i) {
        const LineRec& line = *getLineByIndex(i);
        if (line.display) drawSurveyLine(line, isSteered(line) ? heavyPen : 1);
    }
}

void drawSite(const SiteRec& site) {
    drawMarkerAt(selectChartPort(site.sampleType, RasterOp::Xnor), marker::site, positionOf(site));
}

void drawSites(bool withSteeredSite) {
    const Position steered = positionOf(getConfig().currentSite);
    const int count = countSites();
    for (int i = 0; i < count; ++i) {
        const SiteRec& site = *getSiteByIndex(i);
        if (site.display && (withSteeredSite || positionOf(site) != steered)) drawSite(site);
    }
}

void drawStations() {
    for (int i = 0; i < stationCount; ++i) {
        const Station& station = *getStationByIndex(i);
        if (station.enabled && station.display) drawStation(station);
    }
}

void drawStation(const Station& station) {
    drawMarkerAt(selectChartPort(color::red, RasterOp::Xnor), marker::station, positionOf(station));
}

void drawHistory(const History& history) {
    for (const Fix& fix : history.fix) drawSensorMark(positionOf(fix), farData.currentNav->id);
}

void drawSensorMarks() {
    const SymbolsLifted lifted;
    drawSensorMark(getVrpPosition(), farData.currentNav->id);
    for (int port = 0; port < portCount; ++port) {
        if (!getConfig().displayedSensors[port]) continue;
        const NAV* nav = get_nav(port);
        if (isFix(nav))
            drawSensorMark(positionOf(*nav), nav->id);
        else
            printToScrollWindow("Can't draw\n  " + farData.com[port].sensorType.str() + '\n');
    }
}

void drawRangeBoxes(int half) {
    constexpr int boxes = 5;
    const GridPoint center = getView().center_utm;
    std::array<RangeLabel, boxes> labels;
    for (int i = 0; i < boxes; ++i) {
        const double reach = static_cast<double>(half) * (boxes - i) / boxes;
        const Rect box = orderRect(utmToScreen({center.x - reach, center.y + reach}).pixel(),
                                   utmToScreen({center.x + reach, center.y - reach}).pixel());
        selectChartPort(color::darkGray, RasterOp::Xnor, heavyPen).frameRect(box);
        // Clear of this box's side, and of the next one's, or of the site at the centre.
        labels[i] = {format("%.0lf", reach),
                     {box.x1 + heavyPen + 1, box.y1 + heavyPen + 1, box.center().x - siteReach,
                      box.center().y + 1}};
        if (i > 0) labels[i - 1].room.x2 = std::min(labels[i - 1].room.x2, box.x1 - 1);
    }
    drawRangeLabels(labels);
}

} // namespace vantry
