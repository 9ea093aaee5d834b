#pragma once

#include "core/records/com_record.h"
#include "core/records/survey_records.h"

#include <optional>

namespace vantry {

/// A pen plotter that speaks HP-GL on a serial port, for the length of one plot.
class Plotter {
public:
    /// Finds the plotter, asks for its drawing area and draws the frame and the labels. Nothing,
    /// after a box, when there is no plotter or it does not answer.
    static std::optional<Plotter> setupPlotter(const PlotSettings& settings);

    /// False while the plotter is too far behind to be sent another move.
    bool ready() const;

    /// Where a position goes on the paper, and whether it lies within half the plot's scale of the
    /// centre, across and up. Nothing for a position that has no place on the grid.
    struct Place {
        PlotterPoint point;
        bool inside;
    };
    std::optional<Place> plotterXY(Position position) const;

    /// False for a position that has no place on the grid.
    bool plotPoint(Position position, bool penUp) const;

    /// Asks the plotter how many of its units make a millimetre across and up, keeps them in the
    /// plot's settings and shows them.
    std::optional<PlotterPoint> outputFactors();

    const PlotSettings& settings() const { return plot; }

    void sendPlotter(std::string_view text) const;

    /// Closes and disables the port again when it was only set up for this plot.
    void releasePlotterPort();

private:
    Plotter(const PlotSettings& settings, COM& port, bool portFound)
        : plot(settings), plotterCom(&port), plotterPortFound(portFound) {}

    bool initHPplot();
    std::optional<std::string> readPlotterReply() const;
    void drawFrame() const;
    void plotterMove(int x, int y, bool penUp) const;
    void plotLabel(std::string text) const;
    /// Writes a text from a point moved left by five plotter units a character.
    void plotLabelAt(const std::string& text, int x, int y) const;

    PlotSettings plot;
    COM* plotterCom;
    bool plotterPortFound;
};

} // namespace vantry
