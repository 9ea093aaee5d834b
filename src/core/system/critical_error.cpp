/*
 * Notes drive errors as they happen, for the code that made the file call to ask about later.
 */
#include "core/system/critical_error.h"

#include "platform/host/files/drives.h"

namespace vantry {
namespace {

std::optional<CriticalErrorRecord> pending;
std::optional<host::CriticalErrorHandler> savedCriticalHandler;

void criticalErrorHandler(int drive, host::CriticalError error) {
    // Only one error is held; a newer one replaces it.
    pending = {drive, static_cast<int>(error)};
}

} // namespace

void installCriticalErrorHandler() {
    savedCriticalHandler = host::setCriticalErrorHandler(criticalErrorHandler);
}

void restoreCriticalErrorHandler() {
    // Without an earlier install there is no handler to put back, and only the record is cleared.
    if (savedCriticalHandler) host::setCriticalErrorHandler(*savedCriticalHandler);
    clearCriticalError();
}

std::optional<CriticalErrorRecord> pendingCriticalError() {
    return pending;
}

void clearCriticalError() {
    pending.reset();
}

} // namespace vantry
