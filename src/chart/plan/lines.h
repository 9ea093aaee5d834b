#pragma once

#include "chart/plan/plan_list.h"
#include "core/records/survey_records.h"

namespace vantry {

PlanList<LineRec>& surveyLines();

inline void loadLines() {
    surveyLines().load();
}
inline bool saveLines() {
    return surveyLines().save();
}

/// Gives the line these ends, and the range and bearing between them.
void placeLine(LineRec& line, Position start, Position end);

/// For the listing of all lines.
std::string writeLineText(const LineRec& line);

/// For the event log, the printer and the generator.
std::string dumpLine(const LineRec& line);

/// Prints the head of a table of lines on a new page.
void printLineHeader();

} // namespace vantry
