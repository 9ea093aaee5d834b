#pragma once

#include "core/records/com_record.h"
#include "core/system/log_file.h"

// The binary log holds each port's NAV records, the ASCII log the current fix as text.
namespace vantry {

/// Puts the log drive in front of the three logs' paths.
void setLogDrive();

/// Opens the logs that are switched on. False when none is left on.
bool startLogging();

/// Opens or closes each log as the settings say. One that cannot be opened is switched off, unless
/// its drive is the reason.
void applyLogSwitches();

/// The event log too, since it lies on the same drive.
void closeLogs();

/// Writes the port's record if its interval has passed, and warns when the disk is nearly full.
void logFixRecord(const COM& com);

/// Writes a line if the interval has passed.
void logAsciiLine();

/// The binary log as it stands: closed, or open on its path.
const LogFile& binaryLogFile();

} // namespace vantry
