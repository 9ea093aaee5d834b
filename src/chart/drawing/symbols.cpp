/*
 * Keeps the ship and fish symbols on the chart and moves them without a redraw. Each symbol
 * remembers the placement it was last drawn with, and drawing it there once more in Xnor mode
 * removes it. A move is therefore an erase followed by a draw, and whatever wipes the chart must
 * also forget the placements.
 */
#include "chart/drawing/symbols.h"

#include "chart/drawing/shapes.h"
#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "core/navigation/fix.h"
#include "core/records/far_data.h"
#include "core/system/messages.h"

namespace vantry {
namespace {

struct Symbol {
    ShapeRec shape{};
    std::optional<Placement> drawn; ///< in pixels, so a change of view cannot spoil the removal

    void toggle() const {
        // The same shape at the same placement must be used both times, or traces stay behind.
        if (drawn) drawShape(selectChartPort(color::black, RasterOp::Xnor), shape, *drawn);
    }

    void erase() {
        toggle();
        drawn.reset();
    }

    // Call erase first: the new placement overwrites the old one, whose image could then no longer
    // be removed.
    void drawAt(Position position, double heading) {
        const auto place = latLonToScreen(position);
        if (!place) return;
        const bool toScale = getConfig().shipScaling != 0;
        // Without scaling one unit of the shape is one pixel, whatever the zoom.
        drawn = {place->pixel(), heading, toScale ? getView().xres : 1,
                 toScale ? getView().yres : 1};
        toggle();
    }
};

Symbol ship;
Symbol fish;
int clearings = 0;

void toggleBoth() {
    ship.toggle();
    fish.toggle();
}

} // namespace

void loadShapes() {
    readShapeFile(ship.shape, getConfig().shipFile.str());
    readShapeFile(fish.shape, getConfig().fishFile.str());
}

void changeShipShape(std::string_view path) {
    // The old outline has to go while its shape is still in memory. The new one appears at the
    // next drawShip.
    eraseShip();
    readShapeFile(ship.shape, path);
}

void drawShip(Position position) {
    if (!isPosition(position)) return;
    const double heading = getShipHeading();
    eraseShip();
    ship.drawAt(position, heading);
}

void eraseShip() {
    ship.erase();
}

void drawFish() {
    const auto fix = getFishFix();
    if (!fix) return;
    if (fix->fish.transponder_id != TrackpointTail::towedFish)
        return printToScrollWindow("Wrong Fish ID\n");
    eraseFish();
    // The fish is drawn along the course in the ship's current record, not along a heading of its
    // own.
    fish.drawAt(positionOf(*fix), farData.currentNav->crs);
}

void eraseFish() {
    fish.erase();
}

std::optional<NAV> getFishFix() {
    const NAV* tracker = find_nav(kind::Trackpoint);
    if (!isFix(tracker)) return std::nullopt;
    return *tracker;
}

void clearChart() {
    selectChartPort().eraseRect(getChartRect(), color::white);
    // The placements are dropped without toggling, which would draw the symbols onto the white
    // chart.
    ship.drawn.reset();
    fish.drawn.reset();
    ++clearings;
}

int chartClearings() {
    return clearings;
}

SymbolsLifted::SymbolsLifted() {
    // The placements are kept, so the destructor puts both symbols back exactly. Neither may be
    // moved in between, and a second object inside the first would bring them back too early.
    toggleBoth();
}

SymbolsLifted::~SymbolsLifted() {
    toggleBoth();
}

} // namespace vantry
