/*
 * Redraws the whole chart on request and moves the ship, the fish and the sensor marks between
 * redraws. Both entry points do nothing while a menu is open and take the view to show from
 * displayType. A redraw clears the chart first, then draws the fixed layers, and the moving
 * symbols last. When the range table is chosen, the periodic update fills that table instead.
 */
#include "chart/drawing/redraw.h"

#include "chart/drawing/coastline.h"
#include "chart/drawing/layers.h"
#include "chart/drawing/symbols.h"
#include "chart/panels/range_table.h"
#include "chart/video_window.h"
#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "core/geodesy/geodesic.h"
#include "core/records/far_data.h"
#include "sensors/positioning/offsets.h"

namespace vantry {
namespace {

/// A replay needs a chart that shows, and that stays where it is put.
int displayType() {
    // While the view is borrowed, the track view is kept and any other choice becomes the ship
    // view.
    const int chosen = getConfig().displayIndex;
    return viewBorrowed() && chosen != TrackView ? int{ShipView} : chosen;
}

bool showsChart(int type) {
    return type == ShipView || type == TrackView || type == SiteView;
}

void drawSiteView() {
    constexpr int smallestHalf = 50;
    const SiteRec& site = getConfig().currentSite;
    setViewCenter(positionOf(site));
    // The integer division rounds half the scale down to a whole ten: 730 gives 365 and then 360,
    // while 80 gives 40 and is raised to 50.
    drawRangeBoxes(std::max(getView().scale / 2 / 10 * 10, smallestHalf));
    drawSite(site);
}

/// Brings a ship that nears the chart's edge back into view.
void recenter(Position ship, int type) {
    if (!getConfig().shipCentering || viewBorrowed() || !isPosition(ship)) return;
    const auto place = latLonToScreen(ship);
    // Off the grid there is no place to judge by, and inside the box nothing needs to move.
    if (!place || place->inBox) return;
    if (type == ShipView) setViewCenter(ship);
    if (type != SiteView) return;

    const Position site = positionOf(getConfig().currentSite);
    // The scale spans both sides of the site, so a ship 405 m away gives 445 m a side, a scale of
    // 890, and stays inside with a tenth to spare.
    if (const auto arc = arclen(site, positionOf(*farData.currentNav)))
        applyScale(2 * std::trunc(1.1 * arc->distance));
    setViewCenter(site);
}

} // namespace

bool redrawChart() {
    if (!menusClosed()) return false;
    const int type = displayType();
    // Nothing to draw still counts as done; false would keep the request waiting.
    if (!graphWn || !showsChart(type)) return true;

    closeRangeForm();
    // This also forgets where the symbols were, so drawShip and drawFish below draw afresh instead
    // of first removing something already wiped.
    clearChart();
    if (type == SiteView) drawSiteView();
    if (type != TrackView) {
        drawSurveyLines();
        drawSites(type != SiteView);
        drawStations();
        renderCoastline(getCoastline());
    }
    drawHistory(getHistory());
    // Recentring may ask for a redraw every second, and the ship must not vanish meanwhile.
    drawShip(getVrpPosition());
    drawFish();
    openVideoWindow();
    return true;
}

void updateChart() {
    if (!graphWn || !menusClosed()) return;
    const int type = displayType();
    if (showsChart(type)) {
        recenter(getVrpPosition(), type);
        drawShip(getVrpPosition());
        drawSensorMarks();
        drawFish();
    } else if (const NAV* ranges = find_nav(kind::DelNorte); ranges && type == RangeTableView) {
        drawRangeTable(*ranges);
    }
}

} // namespace vantry
