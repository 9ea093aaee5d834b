#include "recording/logs/nav_logs.h"

#include "core/records/far_data.h"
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
constexpr int spaceWarningInterval = 61;
constexpr const char* cannotOpenLog = "Can't open log file";

LogFile binaryLog(sizeof(NAV));
LogFile asciiLog;
std::array<double, portCount> lastLogged{};
int64_t lastAsciiTime = 0;
int64_t lastSpaceCheck = 0;
int64_t lastSpaceWarning = 0;

/// A path that had no room for the drive would lead to the wrong disk.
bool isOnLogDrive(const std::string& path) {
    return !splitPath(path).drive.empty();
}

/// Answers whether the log stays switched on.
bool switchLog(LogFile& log, bool on, const std::string& path) {
    if (!on) log.close();
    if (!on || log.isOpen()) return on;
    clearCriticalError();
    if ((isOnLogDrive(path) && log.open(path)) || reportCriticalError()) return true;
    messageBox(path, cannotOpenLog);
    return false;
}

void warnDiskSpace(uint64_t freeBytes, int drive) {
    const std::string text =
        format("Warning: Only %" PRIu64 " bytes left on Disk %c\n", freeBytes, driveLetter(drive));
    beep();
    logEvent(text);
    printLine(text);
}

void watchDiskSpace() {
    const int64_t now = clockSecond();
    if (std::exchange(lastSpaceCheck, now) == now ||
        !intervalPassed(now, lastSpaceWarning, spaceWarningInterval))
        return;
    const int drive = driveOfPath(getConfig().binaryNav.str());
    const uint64_t freeBytes = diskFree(drive);
    if (freeBytes >= lowSpace) return;
    warnDiskSpace(freeBytes, drive);
    lastSpaceWarning = now;
}

} // namespace

void setLogDrive() {
    Configuration& config = getConfig();
    if (config.logDiskDrive == 0) config.logDiskDrive = host::currentDrive + 1;
    for (auto* path : {&config.binaryNav, &config.asciiNav, &config.logbook}) {
        PathParts parts = splitPath(path->str());
        parts.drive = driveText(config.logDiskDrive - 1);
        if (parts.joined().size() <= path->longest) path->assign(parts.joined());
    }
}

bool startLogging() {
    const Configuration& config = getConfig();
    setLogDrive();
    closeLog();
    if (!isOnLogDrive(config.logbook.str())) messageBox(config.logbook.str(), cannotOpenLog);
    applyLogSwitches();
    return config.binaryLoggingEnabled || config.asciiLoggingEnabled;
}

void applyLogSwitches() {
    Configuration& config = getConfig();
    config.binaryLoggingEnabled =
        switchLog(binaryLog, config.binaryLoggingEnabled, config.binaryNav.str());
    config.asciiLoggingEnabled =
        switchLog(asciiLog, config.asciiLoggingEnabled, config.asciiNav.str());
}

void closeLogs() {
    binaryLog.close();
    asciiLog.close();
    closeLog();
}

void logFixRecord(const COM& com) {
    const NAV* nav = get_nav(com.port);
    if (!binaryLog.isOpen() || !nav) return;
    // A record from before the last one means that the clock was set back.
    const double waited = nav->tim - lastLogged[com.port];
    if (waited >= com.interval || waited < 0) {
        if (binaryLog.write(bytesOf(*nav)))
            lastLogged[com.port] = nav->tim;
        else
            print(com.sensorType.str() + " log failed 0\n");
    }
    watchDiskSpace();
}

void logAsciiLine() {
    const int64_t now = clockSecond();
    if (!farData.navSensor || !farData.currentNav || !asciiLog.isOpen() ||
        !intervalPassed(now, lastAsciiTime, getConfig().asciiLoggingInterval))
        return;
    const NAV& nav = *farData.currentNav;
    asciiLog.write(format("%s %9.5lf %10.5lf %6.1lf%c %5.1lf %5.1lf %5.1lf %s\n",
                          formatLogTime(static_cast<double>(now)).c_str(), degrees(nav.lat),
                          degrees(nav.lon), nav.depth, depthMark ? '*' : ' ', nav.spd,
                          degrees(nav.hdg), degrees(nav.crs), sensorKind(nav.id).tag));
    lastAsciiTime = now;
}

const LogFile& binaryLogFile() {
    return binaryLog;
}

} // namespace vantry
