#pragma once

#include "chart/plan/plan_list.h"
#include "core/records/survey_records.h"

namespace vantry {

/// The whole list, for those that go through all of it.
PlanList<LineRec>& surveyLines();

/// Reads "lines.dat", but only while there are no lines.
void loadLines();
bool saveLines(WriteFailure onFailure = WriteFailure::ShowsBox);

void addLineItem(const LineRec& line);
/// False when the line is not in the list.
bool deleteLineItem(const LineRec* line);
/// The last one added; null when there are no lines.
LineRec* lastLineItem();
int countLines();
/// Null when there is no line at that position.
LineRec* getLineByIndex(int position);
/// The first of that exact name; null when there is none.
LineRec* findLineByName(std::string_view name);

/// Deletes the lines marked '+' and saves the rest.
void deleteMarkedLines(std::string_view marks);
/// Copies between the display flags of the lines that dialogs see and their marks.
int syncLineMarks(std::string& marks, MarkDirection direction);
/// The names of the lines that dialogs see.
std::vector<std::string> buildLineList();

/// Gives the line these ends, and the range and bearing between them.
void placeLine(LineRec& line, Position start, Position end);

/// For the listing of all lines.
std::string writeLineText(const LineRec& line);

/// For the event log, the printer and the generator.
std::string dumpLine(const LineRec& line);

/// Prints the head of a table of lines on a new page.
void printLineHeader();

} // namespace vantry
