/*
 * Keeps the event log, opened by the first event and written one timed line at a time.
 */
#include "core/system/event_log.h"

#include "core/records/configuration.h"
#include "core/records/record_file.h"
#include "core/system/log_file.h"
#include "core/text/formatting.h"

namespace vantry {
namespace {
LogFile eventLog;
}

void logEvent(std::string_view text) {
    const std::string path = getConfig().logbook.str();
    // A failed write does not make isOpen false; LogFile then reattaches by itself.
    if (!eventLog.isOpen() && !eventLog.open(path))
        return reportCannotOpen(path, eventLog.failure());
    eventLog.write(formatTimeText() + ' ' + std::string(text) + '\n');
}

void closeLog() {
    eventLog.close();
}

} // namespace vantry
