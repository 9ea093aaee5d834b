#include "sensors/forms/sensor_pickers.h"

#include "core/records/far_data.h"
#include "core/system/program.h"
#include "core/text/numbers.h"
#include "dialogs/form_helpers.h"
#include "dialogs/list_dialogs.h"

namespace vantry {
namespace {

int lastSensorChoice = 0;

/// The entries of the displayed-sensors picker while it runs.
std::vector<std::string> displayList;

/// The enabled ports of the position kinds, each as its name and its instrument. Says so in a box
/// when there are none.
std::vector<std::string> list_position_sensors() {
    std::vector<std::string> entries;
    for (const COM& com : farData.com)
        if (com.enabled && sensorKind(com.kind).givesPosition)
            entries.push_back(
                format("%-5s %s", com.portName.str().c_str(), com.sensorType.str().c_str()));
    if (entries.empty()) messageBox(shortName, "No Sensors are Enabled.");
    return entries;
}

/// An entry names its port, "COM1 " to "COM10"; the number in the name picks both the port and its
/// NAV record. A name without a number gives -1.
int portIndexOf(const std::string& entry) {
    constexpr size_t numberColumn = 3;
    return leadingInt(std::string_view(entry).substr(numberColumn)) - 1;
}

bool isPortIndex(int index) {
    return index >= 0 && index < portCount;
}

enum class Marks { FromSettings, ToSettings };

/// Between the picker's marks and the displayed sensors in the settings. Answers how many entries
/// are marked.
int syncDisplayMarks(std::string& marks, Marks direction) {
    Configuration& config = getConfig();
    for (size_t i = 0; i < displayList.size(); ++i) {
        const int port = portIndexOf(displayList[i]);
        if (!isPortIndex(port)) continue;
        if (direction == Marks::FromSettings)
            marks[i] = markOf(config.displayedSensors[port] != 0);
        else
            config.displayedSensors[port] = marks[i] == markOf(true) ? 1 : 0;
    }
    return static_cast<int>(std::ranges::count(marks, markOf(true)));
}

/// The position in the list that was chosen.
std::optional<int> pick_active_sensor(const FormItem& menuItem, std::string_view title) {
    const std::vector<std::string> entries = list_position_sensors();
    if (entries.empty()) return std::nullopt;
    const auto chosen = pickOneDialog(
        title, entries,
        {.position = leftEdgeBelow(menuItem), .start = lastSensorChoice, .fourButtons = true});
    if (!chosen) return std::nullopt;

    lastSensorChoice = *chosen;
    const int port = portIndexOf(entries[*chosen]);
    // The exit that follows a mismatch still saves the fix of the sensor that stays active.
    NAV* chosenNav = get_nav(port);
    if (!chosenNav) {
        constexpr const char* unmatched = "Unable to match nav sensor\n";
        messageBox("Error", unmatched);
        navExit(unmatched);
    }
    farData.currentNav = chosenNav;
    farData.navSensor = &farData.com[port];
    return chosen;
}

/// True after Okay.
bool pickDisplaySensors(const FormItem& menuItem, std::string_view title) {
    displayList = list_position_sensors();
    std::optional<std::string> chosen;
    if (!displayList.empty()) {
        std::string marks(displayList.size(), markOf(false));
        syncDisplayMarks(marks, Marks::FromSettings);
        chosen = pickManyDialog(title, displayList, marks, leftEdgeBelow(menuItem));
    }
    if (chosen) {
        needRedraw = true;
        syncDisplayMarks(*chosen, Marks::ToSettings);
    }
    displayList.clear();
    return chosen.has_value();
}

} // namespace

int select_active_sensor(const FormItem& menuItem) {
    return pick_active_sensor(menuItem, "Select Active Sensor").value_or(escaped);
}

int pick_gyro(const FormItem& menuItem) {
    static constexpr std::array<int16_t, 4> gyroKinds{kind::Magnavox, kind::KvhGyro,
                                                      kind::GantleGyro, -1};
    constexpr int gyroGroup = 1;
    enum Item { Okay, Cancel, FirstGyro, ItemCount = FirstGyro + gyroKinds.size() };
    auto form = loadFormFile("gyropick.frf", ItemCount);
    if (!form) return 0;

    Configuration& config = getConfig();
    for (int i = 0; i < countOf(gyroKinds); ++i)
        form->setChecked(FirstGyro + i, config.gyroIndex == gyroKinds[i]);

    const OpenForm shown(*form, below(menuItem));
    const int ended = runUntil(*form, {Okay, Cancel});
    if (const int chosen = getRadio(*form, gyroGroup); ended == Okay && chosen < countOf(gyroKinds))
        config.gyroIndex = gyroKinds[chosen];
    return ended;
}

int selectDisplaySensors(const FormItem& menuItem) {
    return pickDisplaySensors(menuItem, "Select Sensors for Main Display") ? 0 : escaped;
}

} // namespace vantry
