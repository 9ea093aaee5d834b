/*
 * Keeps the one list of survey lines and wraps it in free functions that load, save, change,
 * search and print it. They share the list that surveyLines() owns, and plan_commands.cpp puts
 * several of them in its table of dialog calls. loadLines() has to run before the others see what
 * the file holds, since none of them reads it by itself.
 */
#include "chart/plan/lines.h"

#include "core/geodesy/geodesic.h"
#include "core/system/messages.h"
#include "core/text/formatting.h"

namespace vantry {

PlanList<LineRec>& surveyLines() {
    // Built on the first call and shared by all later ones. Pointers handed out below lead into
    // its vector, so adding or deleting a line can leave them stale.
    static PlanList<LineRec> lines("lines.dat", "lines", "line");
    return lines;
}

void loadLines() {
    surveyLines().load(addLineItem);
}

bool saveLines(WriteFailure onFailure) {
    return surveyLines().save(onFailure);
}

void addLineItem(const LineRec& line) {
    surveyLines().add(line);
}

bool deleteLineItem(const LineRec* line) {
    return surveyLines().remove(line);
}

LineRec* lastLineItem() {
    return surveyLines().last();
}

int countLines() {
    return surveyLines().count();
}

LineRec* getLineByIndex(int position) {
    return surveyLines().at(position);
}

LineRec* findLineByName(std::string_view name) {
    return surveyLines().findByName(name);
}

void deleteMarkedLines(std::string_view marks) {
    // With three lines, the marks "+ +" delete position 2 and then 0, and the middle line is what
    // gets saved.
    surveyLines().removeMarked(marks, deleteLineItem);
    saveLines();
}

int syncLineMarks(std::string& marks, MarkDirection direction) {
    return surveyLines().syncMarks(marks, direction);
}

std::vector<std::string> buildLineList() {
    return surveyLines().names();
}

void placeLine(LineRec& line, Position start, Position end) {
    // When there is no arc, the ends are still set, and range and bearing come from a default Arc.
    const Arc arc = arclen(start, end).value_or(Arc{});
    line.setEnds(start, end);
    line.range = arc.distance;
    // Stays in the unit of the azimuth; the texts below convert it with degrees().
    line.bearing = arc.azimuth;
}

std::string writeLineText(const LineRec& line) {
    const PositionText start = formatPosition(line.start());
    const PositionText end = formatPosition(line.end());
    return format(
        "%s\n Starts: %-18s %-18s\n   Ends: %-18s %-18s\n  Range: %.1lf\nBearing %.1lf\n\n",
        line.name.str().c_str(), start.lat.c_str(), start.lon.c_str(), end.lat.c_str(),
        end.lon.c_str(), line.range, degrees(line.bearing));
}

std::string dumpLine(const LineRec& line) {
    const PositionText start = formatPosition(line.start());
    const PositionText end = formatPosition(line.end());
    return format("name   : %s\nnum    : %d\nStarts : %s %s\nStops  : %s %s\nRange  : %.2lf\n"
                  "Bearing: %.2lf\n",
                  line.name.str().c_str(), line.num, start.lat.c_str(), start.lon.c_str(),
                  end.lat.c_str(), end.lon.c_str(), line.range, degrees(line.bearing));
}

void printLineHeader() {
    printText(format("\f%-25s %-20s %-20s %-20s %-20s\n%s\n", "Line Name", "Starting Latitude",
                     "Starting Longitude", "Ending Latitude", "Ending Longitude",
                     std::string(70, '_').c_str()));
}

} // namespace vantry
