/*
 * Drives a pen plotter on a serial port with HP-GL commands. setupPlotter() finds the port or asks
 * for it, reads the page corners P1 and P2 from the device, derives the units per metre from them
 * and draws the frame, so it has to come before the drawing of points. After that plotPoint()
 * turns positions into page units and moves the pen. Commands and replies share the one port, so a
 * reply is read before the next question is sent.
 */
#include "recording/replay/plotter.h"

#include "core/geodesy/utm.h"
#include "core/records/far_data.h"
#include "core/text/formatting.h"
#include "dialogs/form_helpers.h"
#include "platform/gui/events.h"
#include "platform/host/clock.h"
#include "sensors/forms/port_form.h"
#include "sensors/ports/serial.h"

namespace vantry {
namespace {

constexpr int64_t replyPatienceMs = 3000;
constexpr size_t longestReply = 255;

/// Enough for the longest move and for putting the pen away after it.
constexpr int roomForAMove = 64;

int plotterUnits(int center, double resolution, double metres) {
    // A center of 5000, 2.5 units per metre and 101 metres give 252.5, cut to 252, so 5252. The
    // clamp keeps far positions within 16 bits, which the callers' cast relies on.
    return truncated(std::clamp(center + std::trunc(resolution * metres), -32767.0, 32767.0));
}

} // namespace

std::optional<Plotter> Plotter::setupPlotter(const PlotSettings& settings) {
    // Noted before the form can enable a port, because releasePlotterPort() closes just a port
    // that was set up for this plot.
    const bool portFound = find_com(kind::Plotter) != nullptr;
    if (!portFound && port_setup_form({}) != 0) return std::nullopt;
    COM* port = find_com(kind::Plotter);
    if (!port) {
        messageBox(shortName, "Plotter port Not Enabled");
        return std::nullopt;
    }

    Plotter plotter(settings, *port, portFound);
    if (!plotter.initHPplot()) {
        messageBox(shortName, format("initHPplot(): %d Can't Get P1 P2 at %s\n",
                                     status::NoPlotterReply, port->portName.str().c_str()));
        return std::nullopt;
    }
    PlotSettings& plot = plotter.plot;
    // A centre that does not convert leaves center_UTM as it was.
    if (const auto center = toWorkingGrid({plot.centerLat, plot.centerLon}))
        plot.center_UTM = {center->easting, center->northing};
    const int width = plot.p2.x - plot.p1.x;
    const int height = plot.p2.y - plot.p1.y;
    // The scale is the number of metres across the page: 10000 units at a scale of 5000 give 2
    // units per metre. Height has a factor of its own, so both axes cover the same distance.
    plot.xres = static_cast<double>(width) / plot.scale;
    plot.yres = static_cast<double>(height) / plot.scale;
    // P1 need not lie at 0, so it is added back: from 1000 to 11000 the middle is 5000 + 1000, or
    // 6000.
    plot.center = {static_cast<int16_t>(width / 2 + plot.p1.x),
                   static_cast<int16_t>(height / 2 + plot.p1.y)};
    plotter.drawFrame();
    return plotter;
}

bool Plotter::initHPplot() {
    // What is left of an earlier reply must not pass for this one.
    while (rx_count(plotterCom->port) > 0) get_char(plotterCom->port);
    plotterCom->lineLen = 0;

    sendPlotter("IN;OP;");
    const auto reply = readPlotterReply();
    // No reply in time is a failure. An empty one counts as success and keeps the corners that the
    // settings already hold.
    if (!reply || reply->empty()) return reply.has_value();
    printToScrollWindow(*reply + '\n');
    Scanner scan(*reply);
    for (PlotterPoint* corner : {&plot.p1, &plot.p2}) {
        // A number that is missing from the reply leaves the old coordinate in place.
        corner->x = truncated<int16_t>(scan.integer().value_or(int{corner->x}));
        corner->y = truncated<int16_t>(scan.expect(',').integer().value_or(int{corner->y}));
        scan.expect(',');
    }
    sendPlotter("SP1;");
    return true;
}

std::optional<std::string> Plotter::readPlotterReply() const {
    std::string reply;
    // One deadline for the whole reply, looked at when no byte is waiting. A part received by then
    // is dropped.
    const int64_t deadline = host::monotonicMs() + replyPatienceMs;
    while (reply.size() < longestReply) {
        if (rx_count(plotterCom->port) == 0) {
            if (host::monotonicMs() >= deadline) return std::nullopt;
            runPass();
            continue;
        }
        const uint8_t byte = get_char(plotterCom->port).value_or(0);
        if (byte == '\r' || byte == 0 || byte >= 0x80) break;
        reply += static_cast<char>(byte);
    }
    return reply;
}

void Plotter::drawFrame() const {
    const PlotterPoint p1 = plot.p1;
    const PlotterPoint p2 = plot.p2;
    sendPlotter("SI.2,.3;");
    // The pen goes to P1 raised, then by way of the three other corners back to P1 lowered.
    plotterMove(p1.x, p1.y, true);
    for (const PlotterPoint corner : {PlotterPoint{p1.x, p2.y}, p2, PlotterPoint{p2.x, p1.y}, p1})
        plotterMove(corner.x, corner.y, false);

    plotLabelAt(plot.file.str(), p1.x, p2.y);
    // CP without numbers goes to the start of the next line, so the times and the scale stand
    // below the file's name.
    sendPlotter("CP;");
    for (const auto& [caption, value] : {std::pair{"Start: ", formatTimeText(plot.start)},
                                         std::pair{" Stop: ", formatTimeText(plot.stop)},
                                         std::pair{"Scale: ", format("%d", plot.scale)}}) {
        plotLabel(caption);
        plotLabel(value);
        sendPlotter("CP;");
    }
}

bool Plotter::ready() const {
    // The longest move, with two numbers of six characters, takes 25 characters.
    return tx_room(plotterCom->port) >= roomForAMove;
}

std::optional<Plotter::Place> Plotter::plotterXY(Position position) const {
    const auto grid = toWorkingGrid(position);
    if (!grid) return std::nullopt;
    const double half = plot.scale / 2.0;
    const double east = grid->easting - plot.center_UTM.x;
    const double north = grid->northing - plot.center_UTM.y;
    // The flag goes by the true distance, not by the clamped point: at a scale of 5000, a place
    // 2500 metres east of the centre is inside and one at 2501 is not.
    return Place{{static_cast<int16_t>(plotterUnits(plot.center.x, plot.xres, east)),
                  static_cast<int16_t>(plotterUnits(plot.center.y, plot.yres, north))},
                 std::abs(east) <= half && std::abs(north) <= half};
}

bool Plotter::plotPoint(Position position, bool penUp) const {
    // True means that the position could be converted. The pen is moved even to a place outside
    // the plotted square.
    const auto place = plotterXY(position);
    if (place) plotterMove(place->point.x, place->point.y, penUp);
    return place.has_value();
}

std::optional<PlotterPoint> Plotter::outputFactors() {
    sendPlotter("OF;");
    const auto reply = readPlotterReply();
    if (!reply) return std::nullopt;
    Scanner scan(*reply);
    // A number that cannot be read is stored as 0, whereas a missing reply has left the old
    // factors alone.
    plot.outputFactorX = truncated<int16_t>(scan.integer().value_or(0));
    plot.outputFactorY = truncated<int16_t>(scan.integer().value_or(0));
    messageBox(shortName, format("Output factors: %d %d", plot.outputFactorX, plot.outputFactorY));
    return PlotterPoint{plot.outputFactorX, plot.outputFactorY};
}

void Plotter::releasePlotterPort() {
    if (plotterPortFound) return;
    close_port(plotterCom->port);
    plotterCom->enabled = 0;
}

void Plotter::plotterMove(int x, int y, bool penUp) const {
    // With penUp the pen travels raised and then touches down once, which leaves a dot; otherwise
    // it draws a line from where it stood. Both end with the pen up.
    sendPlotter(penUp ? format("PU;PA%d,%d;PD;PU;", x, y) : format("PD;PA%d,%d;PU;", x, y));
}

void Plotter::plotLabel(std::string text) const {
    // Within a file's name, the terminator would turn the rest into commands.
    std::erase(text, etx);
    // LB writes characters until its terminator, so without it the commands that follow would be
    // drawn as text.
    sendPlotter("LB" + text + etx);
}

void Plotter::plotLabelAt(const std::string& text, int x, int y) const {
    // Starts 5 units further left for each character: a text of 8 begins 40 units before x.
    plotterMove(x - 5 * countOf(text), y, true);
    plotLabel(text);
}

void Plotter::sendPlotter(std::string_view text) const {
    send_string(plotterCom->port, text);
}

} // namespace vantry
