#pragma once

#include <optional>

// When a file operation fails because of its drive, the handler only takes note. Whoever made the
// call reports it afterwards.
namespace vantry {

struct CriticalErrorRecord {
    int errorDrive;   ///< 0 for A:
    int dosErrorCode; ///< 0 write-protected, 2 not ready
};

void installCriticalErrorHandler();
void restoreCriticalErrorHandler();

/// The last error since the record was cleared.
std::optional<CriticalErrorRecord> pendingCriticalError();
void clearCriticalError();

} // namespace vantry
