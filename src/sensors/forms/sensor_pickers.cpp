#include "sensors/forms/sensor_pickers.h"

#include "core/records/far_data.h"
#include "core/system/program.h"
#include "dialogs/form_helpers.h"
#include "dialogs/list_dialogs.h"

namespace vantry {
namespace {

struct SensorList {
    std::vector<COM*> ports;
    std::vector<std::string> entries;
};

int lastSensorChoice = 0;

/// Says so in a box when there are none.
SensorList list_position_sensors() {
    SensorList list;
    for (COM& com : farData.com) {
        if (!com.enabled || !sensorKind(com.kind).givesPosition || !get_nav(com.port)) continue;
        list.ports.push_back(&com);
        list.entries.push_back(
            format("%-5s %s", com.portName.str().c_str(), com.sensorType.str().c_str()));
    }
    if (list.ports.empty()) messageBox(shortName, "No Sensors are Enabled.");
    return list;
}

} // namespace

int select_active_sensor(const FormItem& menuItem) {
    const SensorList list = list_position_sensors();
    if (list.ports.empty()) return escaped;
    const auto chosen = pickOneDialog(
        "Select Active Sensor", list.entries,
        {.position = leftEdgeBelow(menuItem), .start = lastSensorChoice, .fourButtons = true});
    if (!chosen) return escaped;

    lastSensorChoice = *chosen;
    farData.navSensor = list.ports[*chosen];
    farData.currentNav = get_nav(farData.navSensor->port);
    return *chosen;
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
    const SensorList list = list_position_sensors();
    if (list.ports.empty()) return escaped;

    Configuration& config = getConfig();
    std::string marks;
    for (const COM* com : list.ports) marks += markOf(config.displayedSensors[com->port] != 0);
    const auto chosen = pickManyDialog("Select Sensors for Main Display", list.entries, marks,
                                       leftEdgeBelow(menuItem));
    if (!chosen) return escaped;

    for (size_t i = 0; i < list.ports.size(); ++i)
        config.displayedSensors[list.ports[i]->port] = (*chosen)[i] == markOf(true) ? 1 : 0;
    needRedraw = true;
    return 0;
}

} // namespace vantry
