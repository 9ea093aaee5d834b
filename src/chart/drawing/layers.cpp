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

namespace vantry {
namespace {

constexpr int heavyPen = 3;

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

} // namespace

void drawSurveyLines() {
    for (const LineRec& line : surveyLines().records)
        if (line.display) drawSurveyLine(line, isSteered(line) ? heavyPen : 1);
}

void drawSite(const SiteRec& site) {
    drawMarkerAt(selectChartPort(site.sampleType, RasterOp::Xnor), marker::site, positionOf(site));
}

void drawSites(bool withSteeredSite) {
    loadSites();
    const Position steered = positionOf(getConfig().currentSite);
    for (const SiteRec& site : samplingSites().records)
        if (site.display && (withSteeredSite || positionOf(site) != steered)) drawSite(site);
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
    for (int i = boxes; i > 0; --i) {
        const double reach = static_cast<double>(half) * i / boxes;
        const Rect box = orderRect(utmToScreen({center.x - reach, center.y + reach}).pixel(),
                                   utmToScreen({center.x + reach, center.y - reach}).pixel());
        selectChartPort(color::darkGray, RasterOp::Xnor, heavyPen).frameRect(box);
        // On a small screen the digits are narrowed to fit between two boxes.
        const int digitWidth = std::min(getChartRect().width() / 75, 7);
        drawLabel(format("%.0lf", reach), {box.x1 + heavyPen + 1, box.center().y},
                  {digitWidth, 12});
    }
}

} // namespace vantry
