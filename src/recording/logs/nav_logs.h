#pragma once

#include "core/records/com_record.h"
#include "core/status.h"
#include "core/system/log_file.h"

// The binary log holds each port's NAV records, the ASCII log the current fix as text.
namespace vantry {

/// Puts the log drive in front of the three logs' paths.
void setLogDrive();

/// Opens the logs that are switched on: Ok, or LoggingOff when none is left on.
Status startLogging();

// Opening a log that is switched off opens nothing. One that cannot be opened is switched off,
// unless its drive is the reason: Ok, AlreadyOpen or CannotOpen.
Status openBinaryLog();
Status openAsciiLog();

/// Ok, or NotOpen.
Status closeBinaryLog();
Status closeAsciiLog();

/// The event log too, since it lies on the same drive.
void closeLogs();

/// Writes the port's record if a sensor has filled it and its interval has passed, and warns when
/// the disk is nearly full: Ok, NoFile when the log is on but not open, or WriteFailed.
Status logFixRecord(const COM& com);

/// Writes a line if the interval has passed: Ok, or NoFile when the log is on but not open.
Status logAsciiLine();

/// The binary log as it stands: closed, or open on its path.
const LogFile& binaryLogFile();

} // namespace vantry
