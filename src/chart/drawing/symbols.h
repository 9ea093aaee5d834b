#pragma once

#include "core/geodesy/position.h"
#include "core/records/nav_record.h"

#include <optional>
#include <string_view>

// The ship and the towed fish. They are drawn so that drawing them again takes them away, which
// lets them move over the chart without a redraw.
namespace vantry {

/// Reads both shapes from the files that the settings name.
void loadShapes();
void changeShipShape(std::string_view path);

/// Each moves its symbol; without a valid position the old one stays.
void drawShip(Position position);
void drawFish();

/// Each takes away its symbol where it was drawn last, if it is on the chart.
void eraseShip();
void eraseFish();

/// The towed-body tracker's record, while it holds a valid fix.
std::optional<NAV> getFishFix();

/// Wipes the drawing area, the symbols with it.
void clearChart();

/// How often that has happened; whatever was drawn under an earlier count is gone.
int chartClearings();

/// Takes the symbols off the chart for as long as it lives. Anything else that is drawn between
/// redraws goes under them this way; over them, it would spoil their removal.
class SymbolsLifted {
public:
    SymbolsLifted();
    ~SymbolsLifted();
    SymbolsLifted(const SymbolsLifted&) = delete;
    SymbolsLifted& operator=(const SymbolsLifted&) = delete;
};

} // namespace vantry
