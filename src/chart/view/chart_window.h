#pragma once

#include "platform/gui/window.h"

// Chart coordinates are the drawing coordinates of this window.
namespace vantry {

/// Null when the screen could not be laid out; nothing is drawn then.
inline std::unique_ptr<Window> graphWn;

/// The drawing area, in chart coordinates.
Rect getChartRect();

/// The window without its status line, on the screen.
Rect graphWnRect();

bool inChartWindow(Point onScreen);
Point toChart(Point onScreen);

/// The chart is not drawn on while a pull-down is open.
bool menusClosed();

/// A canvas for the chart with the pen set. The window must exist.
Canvas selectChartPort(int color = color::black, RasterOp op = RasterOp::Replace, int penSize = 1);

/// Puts a request into the status line, in place of the pointer's position, for as long as it
/// lives.
class StatusPrompt {
public:
    explicit StatusPrompt(std::string_view text);
    ~StatusPrompt();
    StatusPrompt(const StatusPrompt&) = delete;
    StatusPrompt& operator=(const StatusPrompt&) = delete;

    static bool showing();
};

/// The status line while it has nothing to say.
std::string blankStatus();

std::string formatRect(const Rect& rect);

} // namespace vantry
