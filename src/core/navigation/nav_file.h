#pragma once

#include <string_view>

// "nav.nav" keeps the last fix from one run to the next, and with it which sensor was active.
namespace vantry {

/// Makes the first enabled port of the stored kind the active sensor. False when there is none.
bool loadNavFile(std::string_view path);

/// Writes the current record. When its sensor has sent nothing in this run, writes in its place the
/// latest record of this run that holds a position, so that the next start resumes the sensor that
/// wrote it; and nothing when there is none, or when no record was ever loaded.
bool saveNavFile(std::string_view path);

void dumpNavRecord();

} // namespace vantry
