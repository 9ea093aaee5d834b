/*
 * Keeps a binary and a text log of the navigation fixes on one drive. startLogging() puts the log
 * drive into the paths and then opens what the configuration has switched on; logFixRecord() and
 * logAsciiLine() write to the open files when an interval has run out. The files and the times of
 * the last writes are held at file level and shared by the functions. A failed open may clear a
 * switch in the configuration, after which the writer answers Ok without writing instead of
 * NoFile.
 */
#include "recording/logs/nav_logs.h"

#include "core/records/far_data.h"
#include "core/records/record_file.h"
#include "core/system/critical_error.h"
#include "core/system/event_log.h"
#include "core/system/log_file.h"
#include "core/system/machine.h"
#include "core/system/timers.h"
#include "core/text/calendar.h"
#include "core/text/formatting.h"
#include "dialogs/drive_picker.h"
#include "dialogs/form_helpers.h"
#include "platform/gui/events.h"
#include "platform/host/bytes.h"
#include "platform/host/files/drives.h"
#include "platform/host/process.h"

#include <cinttypes>

namespace vantry {
namespace {

constexpr uint64_t lowSpace = 20000;
// Seconds between two warnings while the disk stays nearly full.
constexpr int spaceWarningInterval = 61;
constexpr const char* cannotOpenLog = "Can't open log file";

LogFile binaryLog(sizeof(NAV));
LogFile asciiLog;
// Indexed by port, in the records' own time. With the zeros at the start, a port's first record
// has waited its whole time stamp, so it normally goes straight in.
std::array<double, portCount> lastLogged{};
int64_t lastAsciiTime = 0;
int64_t lastSpaceCheck = 0;
int64_t lastSpaceWarning = 0;

/// A path that had no room for the drive would lead to the wrong disk.
bool isOnLogDrive(const std::string& path) {
    return !splitPath(path).drive.empty();
}

// The switch comes as a pointer to member, so that one function serves both logs and can turn off
// the one that failed.
Status openLog(LogFile& log, int16_t Configuration::*enabled, const std::string& path) {
    if (log.isOpen()) return status::AlreadyOpen;
    if (!(getConfig().*enabled)) return status::Ok;
    // Forgets an earlier drive error, so that the report below speaks of this attempt.
    clearCriticalError();
    if (isOnLogDrive(path) && log.open(path)) return status::Ok;
    // A drive that is not ready has said so in a box of its own, and the next disk may do.
    if (reportCriticalError()) return status::CannotOpen;
    messageBox(path, cannotOpenLog + reasonNote(log.failure()));
    // Switched off, so that the same box does not come up again at the next attempt.
    getConfig().*enabled = 0;
    return status::CannotOpen;
}

Status closeOne(LogFile& log) {
    if (!log.isOpen()) return status::NotOpen;
    log.close();
    return status::Ok;
}

void warnDiskSpace(uint64_t freeBytes, int drive) {
    const std::string text =
        format("Warning: Only %" PRIu64 " bytes left on Disk %c\n", freeBytes, driveLetter(drive));
    beep();
    logEvent(text);
    printLine(text);
}

/// Every decoder stamps the record with the time it heard the sensor, so a record without one has
/// only the zeros it began with: the port has no decoder, or none of its lines was understood.
bool holdsAFix(const NAV& nav) {
    return nav.tim != 0;
}

void watchDiskSpace() {
    const int64_t now = clockSecond();
    // Several ports may log within one second. exchange() notes the second on every call, and the
    // disk is looked at no more than once in it.
    if (std::exchange(lastSpaceCheck, now) == now ||
        !intervalPassed(now, lastSpaceWarning, spaceWarningInterval))
        return;
    const int drive = driveOfPath(getConfig().binaryNav.str());
    const uint64_t freeBytes = diskFree(drive);
    if (freeBytes >= lowSpace) return;
    warnDiskSpace(freeBytes, drive);
    // Set after a warning alone, so a disk with room enough is measured again in the next second
    // that brings a call.
    lastSpaceWarning = now;
}

} // namespace

void setLogDrive() {
    Configuration& config = getConfig();
    // 0 becomes the current drive, turned from a count from 0 into one from 1.
    if (config.logDiskDrive == 0) config.logDiskDrive = host::currentDrive + 1;
    for (auto* path : {&config.binaryNav, &config.asciiNav, &config.logbook}) {
        PathParts parts = splitPath(path->str());
        parts.drive = driveText(config.logDiskDrive - 1);
        // A path that would outgrow its field is left as it was rather than cut short.
        if (parts.joined().size() <= path->longest) path->assign(parts.joined());
    }
}

// The paths come first, because the openers read them. Closing the event log lets it open again on
// its new path. The switches are read last, because a failed open may have cleared one.
Status startLogging() {
    const Configuration& config = getConfig();
    setLogDrive();
    closeLog();
    if (!isOnLogDrive(config.logbook.str())) messageBox(config.logbook.str(), cannotOpenLog);
    openBinaryLog();
    openAsciiLog();
    return config.binaryLoggingEnabled || config.asciiLoggingEnabled ? status::Ok
                                                                     : status::LoggingOff;
}

Status openBinaryLog() {
    return openLog(binaryLog, &Configuration::binaryLoggingEnabled, getConfig().binaryNav.str());
}

Status openAsciiLog() {
    return openLog(asciiLog, &Configuration::asciiLoggingEnabled, getConfig().asciiNav.str());
}

Status closeBinaryLog() {
    return closeOne(binaryLog);
}

Status closeAsciiLog() {
    return closeOne(asciiLog);
}

void closeLogs() {
    binaryLog.close();
    asciiLog.close();
    closeLog();
}

// The interval runs by the record's stamp, not by the clock. With an interval of 10 and the last
// write at 100, a record of 105 is passed over, 110 is written, and so is 90.
Status logFixRecord(const COM& com) {
    const NAV* nav = get_nav(com.port);
    if (!getConfig().binaryLoggingEnabled || !nav) return status::Ok;
    if (!binaryLog.isOpen()) return status::NoFile;
    // A record from before the last one means that the clock was set back.
    const double waited = nav->tim - lastLogged[com.port];
    if ((waited >= com.interval || waited < 0) && holdsAFix(*nav)) {
        if (!binaryLog.write(bytesOf(*nav))) {
            print(com.sensorType.str() + " log failed 0\n");
            return status::WriteFailed;
        }
        // Moved on after a good write alone, so that a port whose write failed tries again at its
        // next call.
        lastLogged[com.port] = nav->tim;
    }
    // Reached also when the interval kept the record back.
    watchDiskSpace();
    return status::Ok;
}

// Unlike the binary log, this one is timed and stamped by the clock, so a fix that has stopped
// changing is written again at the next interval.
Status logAsciiLine() {
    const Configuration& config = getConfig();
    if (!config.asciiLoggingEnabled || !farData.navSensor || !farData.currentNav) return status::Ok;
    if (!asciiLog.isOpen()) return status::NoFile;
    const int64_t now = clockSecond();
    if (!intervalPassed(now, lastAsciiTime, config.asciiLoggingInterval)) return status::Ok;
    const NAV& nav = *farData.currentNav;
    asciiLog.write(format("%s %9.5lf %10.5lf %6.1lf%c %5.1lf %5.1lf %5.1lf %s\n",
                          formatLogTime(static_cast<double>(now)).c_str(), degrees(nav.lat),
                          degrees(nav.lon), nav.depth, depthMark ? '*' : ' ', nav.spd,
                          degrees(nav.hdg), degrees(nav.crs), kindText(sensorTags, nav.id)));
    lastAsciiTime = now;
    return status::Ok;
}

const LogFile& binaryLogFile() {
    return binaryLog;
}

} // namespace vantry
