/*
 * Turns a configuration into one text for the operator to read. Each helper formats one section
 * from the record alone, and settingsReport joins them in a fixed order, with the plotter's
 * section from formatPlotSettings in the middle. No state is kept and the configuration is not
 * changed. Angles are converted from radians as they are printed.
 */
#include "config_program/report.h"

#include "core/text/plot_text.h"
#include "platform/host/text.h"

namespace vantry {
namespace {

std::string inDegrees(Position p) {
    // Latitude comes first. An angle of 0.5 radians prints as 28.647890.
    return format("   %.6lf   %.6lf\n", degrees(p.lat), degrees(p.lon));
}

const char* onOrOff(uint8_t setting) {
    // Any value but 0 counts as on.
    return setting ? "On" : "Off";
}

std::string displayAndLogs(const Configuration& config) {
    // Choices such as the datum or the gyro appear as their stored numbers, not as names, so
    // reading them takes knowledge of the numbering.
    std::string text = format("Initialized       %d\n", config.initialized);
    text += format("Coordinate System %d\n", config.coordinateSystem);
    text += format("Angle Type %d\n", config.angleType);
    text += format("Horizontal Units %d\n", config.horizontalUnits);
    text += format("Decimal Accuracy %d\n", config.decimalAccuracy);
    text += format("Datum Index  %d\n", config.datumIndex);
    text += format("Gyro Index  %d\n", config.gyroIndex);
    text += format("Display Index  %d\n", config.displayIndex);
    text += format("Side Panel %d\n", config.sidePanel);
    text += format("\nLog Disk Drive         %d\n", config.logDiskDrive);
    text += format("Binary LoggingEnabled  %d\n", config.binaryLoggingEnabled);
    text += format("Ascii Logging Enabled  %d\n", config.asciiLoggingEnabled);
    text += format("Ascii Logging Interval  %d\n", config.asciiLoggingInterval);
    return text;
}

std::string steeringAndFiles(const Configuration& config) {
    std::string text = "Current Line  " + config.currentLine.name.str() + '\n';
    // A line prints both of its ends, the start first, where a site prints a single position.
    text += inDegrees(config.currentLine.start()) + inDegrees(config.currentLine.end());
    text += "Current Site  " + config.currentSite.name.str() + '\n';
    text += inDegrees(positionOf(config.currentSite));
    text += "Ship File  " + config.shipFile.str() + '\n';
    text += "Coastline File  " + config.coastlineFile.str() + '\n';
    text += "Binary Nav " + config.binaryNav.str() + '\n';
    text += " Ascii Nav " + config.asciiNav.str() + '\n';
    text += "   Logbook " + config.logbook.str() + '\n';
    // The time is rounded to a whole number, so 2.6 reads as 3 and the report can differ a little
    // from what is stored.
    text += format("Filter:   Time:%.0lf    Weight:%d\n", config.filterTime, config.filterWeight);
    return text;
}

std::string printer(const Configuration& config) {
    // The interval is printed whether or not the printer is enabled.
    std::string text = format("Printer:   %s enabled to write every %d seconds\n",
                              config.printerEnabled ? "is" : "is Not", config.printerInterval);
    text += format("     idx         = %d\n", config.idx);
    text += "     name        = " + config.name.str() + '\n';
    text += format("     xScale      = %.2lf\n", config.xScale);
    text += format("     yScale      = %.2lf\n", config.yScale);
    return text;
}

std::string shipAndScreen(const Configuration& config) {
    std::string text = format("Vrp:   dist = %.1lf   bearing = %.1lf\n", config.vrp.dist,
                              degrees(config.vrp.bearing));
    // The zone is padded to two digits, so zone 7 with the letter N reads 07N.
    text += format("utm:   %02d%c\n", config.utmZoneNumber, config.utmZoneLetter);
    text += format("foreground:  %02d\n", config.foreground);
    text += format("background:  %02d\n", config.background);
    text += format("depth Correction:  %02d\n", config.depthCorrection);
    text += format("soundVelocity:  %.2lf\n", config.soundVelocity);
    text += "Displayed Sensors:\n";
    // The sensors share one line, each number padded to a width of two; the return adds the line
    // end.
    for (const int displayed : config.displayedSensors) text += format("%2d ", displayed);
    return text + '\n';
}

std::string boardsAndChart(const Configuration& config) {
    std::string text =
        format("\nRelays:\nRelay Board is %s\n", config.relayBoardEnabled ? "Enabled" : "Disabled");
    text += format("Base Address %X\n", config.baseAddress);
    text += format("Board status %X\n", config.boardStatus);
    // Relays are numbered from 0. The blank after "on" makes it as wide as "off", which keeps the
    // intervals in line.
    for (int i = 0; i < relayCount; ++i)
        text += format("Relay %d is %s  Interval %d lastClosure %d\n", i,
                       config.relayOn[i] ? "on " : "off", config.relayInterval[i],
                       config.lastClosure[i]);
    text += format("\nVideo %s enabled\n\n", config.videoEnabled ? "is" : "is not");
    text += format("shipCentering is %s\n", onOrOff(config.shipCentering));
    text += format("shipScaling is %s\n", onOrOff(config.shipScaling));
    text += format("drawCoastline is %s\n", onOrOff(config.drawCoastline));
    return text;
}

} // namespace

std::string settingsReport(const Configuration& config) {
    // The sections bring their own line ends. shipAndScreen ends its last line and boardsAndChart
    // opens with another line end, which leaves a blank line between them; shipAndScreen opens
    // with none, so it relies on the plotter's text to end its own line.
    return displayAndLogs(config) + steeringAndFiles(config) + printer(config) +
           formatPlotSettings(config.plotter) + shipAndScreen(config) + boardsAndChart(config);
}

} // namespace vantry
