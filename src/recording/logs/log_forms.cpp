/*
 * Runs three operator forms around the logs: the drive and switches, the change of a diskette and
 * a line for the logbook. The settings form holds its own copy of the values until
 * storeLogSettings() carries them into the configuration and opens or closes the logs to match.
 * The diskette change lists the old disk, closes the logs, waits for the operator and starts
 * logging again. The opening and closing is done by nav_logs, which reads switches and paths from
 * the same configuration, so values have to be stored before its functions are called.
 */
#include "recording/logs/log_forms.h"

#include "chart/panels/side_panel.h"
#include "core/records/far_data.h"
#include "core/system/event_log.h"
#include "core/text/formatting.h"
#include "dialogs/drive_picker.h"
#include "dialogs/file_search.h"
#include "dialogs/text_viewer.h"
#include "platform/host/files/drives.h"
#include "platform/host/files/file.h"
#include "recording/logs/nav_logs.h"

namespace vantry {
namespace {

// The values are the item numbers of logdata.frf and must keep to its order; 6 has no name here.
enum Item { Okay, Cancel, Help, Drive, Binary, Ascii, Interval = 7, ItemCount };

void storeLogSettings(const FormRecord& form) {
    Configuration& config = getConfig();
    // The configuration counts drives from 1, with 0 for none chosen, so a text that begins with C
    // gives 3.
    const auto drive = static_cast<int16_t>(form.text(Drive)[0] - 'A' + 1);
    config.asciiLoggingInterval = leadingInt16(form.text(Interval));
    if (drive != config.logDiskDrive) {
        config.logDiskDrive = drive;
        // The open files still lie on the old drive. Left open, they would be found open by the
        // calls below and go on being written there.
        closeLogs();
        setLogDrive();
    }
    config.binaryLoggingEnabled = form.checked(Binary);
    config.asciiLoggingEnabled = form.checked(Ascii);
    // The openers look at the switches, so these are set first. A log that is already open stays
    // as it is.
    config.binaryLoggingEnabled ? openBinaryLog() : closeBinaryLog();
    config.asciiLoggingEnabled ? openAsciiLog() : closeAsciiLog();
    showLogStatus(true);
}

/// The name in the binary log's drive and directory.
std::string logDirPath(const std::string& name) {
    const PathParts log = splitPath(getConfig().binaryNav.str());
    return log.drive + log.directory + name;
}

/// The names in the log disk's directory that match, in the order in which the disk holds them.
std::vector<std::string> scanLogDirectory(std::string_view pattern) {
    return makeFileList(pattern);
}

/// What the log disk holds; for an empty one, the pattern that found nothing.
std::string diskListing() {
    constexpr size_t mostListed = 12;
    std::string pattern = splitPath(getConfig().binaryNav.str()).drive + "*.*";
    std::vector<std::string> names = scanLogDirectory(pattern);
    if (names.empty()) return pattern;

    // The minimum keeps a shorter list from being filled up with empty names.
    names.resize(std::min(names.size(), mostListed));
    std::string text = "\nDisk Contains:\n\n";
    for (const std::string& name : names) {
        const auto file = host::File::open(logDirPath(name), host::File::Mode::Read);
        text += "    " + name + ' ' + (file ? std::to_string(file->size()) : "????") + " bytes\n";
    }
    return text + "   \n       \n\n";
}

} // namespace

int logDataSettings(const FormItem& menuItem) {
    auto form = loadFormFile("logdata.frf", ItemCount);
    if (!form) return 0;

    const Configuration& config = getConfig();
    // driveText() counts from 0: a stored 3 is passed as 2, and a stored 0 shows the current
    // drive.
    form->setText(
        Drive, driveText(config.logDiskDrive == 0 ? host::currentDrive : config.logDiskDrive - 1));
    form->setChecked(Binary, config.binaryLoggingEnabled != 0);
    form->setChecked(Ascii, config.asciiLoggingEnabled != 0);
    form->setText(Interval, format("%d", config.asciiLoggingInterval));

    const OpenForm shown(*form, over(menuItem));
    // Help and Drive come back to the form. Okay and Cancel leave it, and Cancel changes nothing
    // in the configuration.
    for (;;) {
        const int ended = runForm(*form);
        if (ended == Help) viewTextFile("logdata.hlp");
        if (ended == Drive) form->setText(Drive, driveText(selectDrive(form->text(Drive))));
        if (ended == Okay) storeLogSettings(*form);
        if (ended == Okay || ended == Cancel) return ended;
    }
}

int changeDiskette(const FormItem& /*menuItem*/) {
    if (const int drive = getConfig().logDiskDrive; drive != 1 && drive != 2) {
        messageBox(shortName, "Not Logging to Removable Media");
        return 0;
    }
    // Read while the old disk is still in the drive, since the text is shown, logged and printed
    // after the logs are closed.
    const std::string listing = diskListing();
    closeLogs();
    messageBox("Remove and Replace Diskette\nPress Okay When Ready", listing);
    // The event log opens afresh, on the new disk.
    logEvent(listing);
    printLine(listing);
    startLogging();
    showLogStatus(true);
    return 0;
}

int logbookEntry(const FormItem& /*menuItem*/) {
    constexpr int entryItem = 2;
    const PositionText at = formatPosition(positionOf(*farData.currentNav));
    auto form = loadFormFile("logbook.frf", entryItem + 1);
    if (!form) return 0;

    const FrozenScreen frozen;
    const OpenForm shown(*form, {10, centered.y});
    const int ended = runUntil(*form, {Okay, Cancel});
    if (ended == Okay) {
        const std::string entry = at.lat + ' ' + at.lon + ' ' + form->text(entryItem) + '\n';
        logEvent(entry);
        printLine(entry);
    }
    return ended;
}

} // namespace vantry
