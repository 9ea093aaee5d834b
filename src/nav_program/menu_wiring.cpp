/*
 * Connects the main menu to its commands through one table of positions and callbacks, handed to
 * wireMenu. A position lists indices from the top level down, counted from 0, so {1, 0, 3} is the
 * fourth entry in the first submenu of the second menu. The table has to match the menu's layout:
 * an entry moved there must move here too. navigate calls this after startScreen and the loading
 * of files.
 */
#include "nav_program/menu_wiring.h"

#include "chart/calculators.h"
#include "chart/display_forms.h"
#include "chart/plan/line_generator.h"
#include "chart/plan/plan_commands.h"
#include "chart/video_window.h"
#include "chart/view/zoom.h"
#include "core/records/configuration.h"
#include "core/system/program.h"
#include "dialogs/display_settings.h"
#include "platform/gui/menu.h"
#include "recording/logs/log_forms.h"
#include "recording/printing/screen_dump.h"
#include "recording/relay_timetable.h"
#include "recording/replay/plot_form.h"
#include "recording/system_info.h"
#include "sensors/forms/port_form.h"
#include "sensors/forms/sensor_pickers.h"
#include "sensors/forms/ship_forms.h"
#include "sensors/forms/station_form.h"
#include "sensors/outputs/bridge.h"
#include "sensors/positioning/calibration.h"

namespace vantry {

void setMenuCallbacks() {
    // Named because the table and the switch-off below must address the same entry. The braces
    // make a vector of the two elements 3 and 2; parentheses would make three elements of value 2.
    const std::vector videoWindowEntry{3, 2};
    wireMenu({
        {{0, 0}, logDataSettings},
        {{0, 1}, printerForm},
        {{0, 1, 0}, port_setup_form},
        {{0, 2}, changeDiskette},
        {{0, 3}, exitCallback},

        {{1, 0, 0}, select_active_sensor},
        {{1, 0, 1}, port_setup_form},
        {{1, 0, 2}, pick_gyro},
        {{1, 0, 3}, editStations},
        {{1, 0, 4}, filterForm},
        {{1, 0, 5}, calibrate_ranges},
        {{1, 1, 0}, enterNewLine},
        {{1, 1, 1}, editLine},
        {{1, 1, 2}, selectLinesForDeletion},
        {{1, 1, 3}, printLineList},
        {{1, 1, 4}, selectSteeringLine},
        {{1, 1, 5}, lineGenerator},
        {{1, 2, 0}, utmZoneForm},
        {{1, 3, 0}, selectShipFile},
        {{1, 3, 1}, offsetForm},
        {{1, 3, 2}, vrpForm},
        {{1, 4, 0}, enterNewSite},
        {{1, 4, 1}, editSite},
        {{1, 4, 2}, selectSitesForDeletion},
        {{1, 4, 3}, selectSteeringSite},
        {{1, 4, 4}, printSiteList},

        {{2, 0}, rangeBearingForm},
        {{2, 1}, inverseForm},
        {{2, 2}, utmToolForm},
        {{2, 3}, logbookEntry},
        {{2, 4}, plotMenu},
        {{2, 5}, selectVideoFile},
        {{2, 6}, pickTextFileMenu},

        {{3, 0}, selectCoastlineFile},
        {{3, 1}, selectLinesForDisplay},
        {videoWindowEntry, videoWindowMenu},
        {{3, 3}, selectDisplaySensors},
        {{3, 4, 0}, pickScale},
        {{3, 4, 1}, zoomToRect},
        {{3, 5}, clickCenter},
        {{3, 6}, displayTypeForm},
        {{3, 7}, sidePanelForm},
        {{3, 8}, displayMiscForm},

        {{4, 0}, coordSysDialog},
        {{4, 1}, unitsDialog},
        {{4, 2}, depthCorrectionForm},
        {{4, 3}, bridgeTerminalForm},
        {{4, 4}, relayForm},
    });
    // The entry is wired either way and only made inactive when video is off. The result of
    // menuItemAt is used unchecked, so the position must exist in the menu.
    if (!getConfig().videoEnabled)
        menuItemAt(getMainMenu(), videoWindowEntry)->set(flag::active, false);
}

} // namespace vantry
