/*
 * Starts the navigation program, runs its main menu over and over, and saves its state at the
 * exit. runNavProgram gives runProgram two parts: navigate, which sets everything up and does not
 * return, and exitSequence, which closes the devices and writes the files. The files nav.cmm,
 * nav.nav and nav.off are read in initNav and written back under the same names, so both places
 * must change together.
 */
#include "nav_program/nav.h"

#include "chart/chart_screen.h"
#include "chart/drawing/coastline.h"
#include "chart/plan/lines.h"
#include "chart/plan/sites.h"
#include "chart/video_window.h"
#include "chart/view/view.h"
#include "core/navigation/nav_file.h"
#include "core/records/far_data.h"
#include "core/records/port_file.h"
#include "core/system/critical_error.h"
#include "core/system/event_log.h"
#include "core/system/machine.h"
#include "core/system/program.h"
#include "dialogs/form_helpers.h"
#include "nav_program/hooks.h"
#include "nav_program/menu_wiring.h"
#include "platform/gui/menu.h"
#include "recording/logs/nav_logs.h"
#include "recording/printing/screen_dump.h"
#include "sensors/ports/ec_comm.h"
#include "sensors/ports/polling.h"
#include "sensors/ports/serial.h"
#include "sensors/positioning/offsets.h"
#include "sensors/positioning/stations.h"
#include "sensors/relay_board.h"

namespace vantry {
namespace {

constexpr int doubleClickTicks = 4;

void checkArgs(const Arguments& arguments) {
    for (const std::string& argument : arguments) {
        // Only the first two characters count, in either case, so "-d" and "/Debug" both switch
        // debugging on. An empty argument gives an empty start and matches nothing.
        const std::string start = upperCase(argument.substr(0, 2));
        if (start == "-D" || start == "/D") debugMode = true;
    }
}

// Needs debugMode from checkArgs. Without a SmartPort, the communication callbacks are in place
// before initNav reaches init_ports, provided the kernel could be installed.
void chooseSerialDriver() {
    const auto base = findSmartPort(debugMode);
    smartPortPresent = base.has_value();
    if (!base) {
        print("Warning: SmartPort is Not installed\n");
        if (ec_install_kernel())
            set_comm_callbacks({ec_get_char, ec_put_char, ec_rx_count, ec_tx_room});
    } else if (debugMode) {
        print(format("SmartPort is installed at IO address %04X\n", *base));
        waitForKey();
    }
}

[[noreturn]] void giveUp(std::string_view file, const std::string& message) {
    // The failure stands even if the box is ended by closing the window.
    setQuitHook([message] { navExit(message + '\n'); });
    messageBox(file, message);
    navExit(message + '\n');
}

// The screen comes first because the boxes below need it. The port and navigation files are
// required, and a failure there ends the program; the later troubles are reported and start-up
// goes on.
void initNav(const Arguments& arguments, const DisplayOpener& openDisplay) {
    startScreen(arguments, openDisplay, "nav.mrf", doubleClickTicks, exitCallback);
    if (!load_com_config("nav.cmm")) giveUp("nav.cmm", "Error reading COMS file");
    if (!loadNavFile("nav.nav")) giveUp("nav.nav", "Error reading NAV file");
    if (!loadStations()) messageBox("stations.dat", "Error reading Stations file");
    if (!loadCoastline()) messageBox(shortName, "Error reading Coastline file");
    if (!readOffsets("nav.off")) messageBox("nav.off", "Error reading offsets file");
    openGraphWindow();
    if (startLogging() != status::Ok) messageBox(shortName, "Nav Data Logging is NOT Enabled");
    init_ports();
    relayInit();
    openPrinter("LPT1");
}

[[noreturn]] void navigate(const Arguments& arguments, const DisplayOpener& openDisplay) {
    checkArgs(arguments);
    chooseSerialDriver();
    initNav(arguments, openDisplay);
    setMenuCallbacks();
    // The hooks are set only now, so a box shown during initNav does not start idleProc before the
    // ports and files are ready.
    setEventHook(eventProc);
    setIdleHook(idleProc);
    logEvent("StartUp Nav");
    for (;;) runMenu(getMainMenu());
}

/// Each step reports its own trouble, and the next one runs all the same.
bool exitSequence(const std::string& message) {
    // The message ends its own line on the text screen; each record of the event log ends its own.
    const std::string_view reason(message);
    // For "Error reading NAV file\n" the last other character is at 21, so 22 characters are
    // logged. With an empty message npos + 1 wraps to 0 and the record is empty.
    logEvent(reason.substr(0, reason.find_last_not_of('\n') + 1));
    closeLogs();
    restoreCriticalErrorHandler();
    closeVideo();
    relaysOff();
    close_ports();

    bool saved = saveVideoSettings("nav.vid");
    // `&=` evaluates its right side even when `saved` is already false; `&&` would skip the
    // remaining saves after one failure.
    saved &= saveConfig();
    saved &= saveNavFile("nav.nav");
    saved &= saveLines(WriteFailure::Reported);
    // The sites are saved as they change; at the exit only when the disk refused the last change.
    if (samplingSites().lastSaveFailed()) saved &= saveSites(WriteFailure::Reported);
    saved &= writeOffsets("nav.off");
    saved &= saveStations();
    saved &= save_com_config("nav.cmm");
    saved &= saveChartView("nav.grf");
    return saved;
}

} // namespace

int runNavProgram(const Arguments& arguments, const DisplayOpener& openDisplay) {
    return runProgram([&] { navigate(arguments, openDisplay); }, exitSequence);
}

} // namespace vantry
