/*
 * Lets the operator edit the serial ports and applies the choices. port_setup_form copies the
 * current port's settings from farData into the form, runs it, and hands the form to do_setup on
 * Okay or Apply, which stores the settings and opens the port if it is enabled. Moving to another
 * port reloads the form, so entries that were not applied are dropped.
 */
#include "sensors/forms/port_form.h"

#include "core/records/far_data.h"
#include "dialogs/form_helpers.h"
#include "sensors/ports/polling.h"
#include "sensors/ports/serial.h"

namespace vantry {
namespace {

// These are positions in the form file, so the gaps in the numbering have to stay.
enum Item {
    Okay,
    Next,
    Apply,
    Cancel,
    Summary = 11,
    Baud,
    Sensor,
    Previous,
    Interval = 17,
    ItemCount
};
enum Group { Parity = 1, DataBits, StopBits, Handshake, Enabled = 9 };

// The order follows the radio buttons: 0 is N, 1 is O, 2 is E.
constexpr std::string_view parities = "NOE";
constexpr int16_t longestInterval = 300;

// Kept between calls, so the form opens again on the port last shown.
int currentPortIndex = 0;

char chosenParity(const FormRecord& form) {
    // The remainder keeps the index inside the string: a position of 3 would give N.
    return parities[getRadio(form, Parity) % parities.size()];
}
uint8_t chosenDataBits(const FormRecord& form) {
    return getRadio(form, DataBits) == 0 ? 7 : 8;
}
uint8_t chosenStopBits(const FormRecord& form) {
    return getRadio(form, StopBits) == 0 ? 1 : 2;
}

// A stored value that has no button leaves its radio group as it was. Buttons count from 0, so 7
// data bits select 0 and 8 select 1.
void set_port_lists(FormRecord& form, const COM& com) {
    const size_t parity = parities.find(upperCase(com.parity));
    setRadio(form, Enabled, com.enabled ? 1 : 0);
    if (parity != std::string_view::npos) setRadio(form, Parity, static_cast<int>(parity));
    if (com.dataBits == 7 || com.dataBits == 8) setRadio(form, DataBits, com.dataBits - 7);
    if (com.stopBits == 1 || com.stopBits == 2) setRadio(form, StopBits, com.stopBits - 1);
    setRadio(form, Handshake, com.handshake);
}

void fill_port_form(FormRecord& form, const COM& com) {
    form.setTitle("Select Parameters for " + com.portName.str());
    set_port_lists(form, com);
    form.select(Baud, findListString(format("%d", com.baud), form.items[Baud]));
    form.select(Sensor, findListString(com.sensorType.str(), form.items[Sensor]));
    form.setText(Interval, format("%3d", com.interval));
}

// Shows the choices as they stand in the form, not the stored ones; only the name comes from the
// port.
void port_summary(FormRecord& form, const COM& com) {
    form.setText(Summary, format("%s: %s, %c, %d, %d", com.portName.str().c_str(),
                                 form.selectedText(Baud).c_str(), chosenParity(form),
                                 chosenDataBits(form), chosenStopBits(form)));
}

void do_setup(const FormRecord& form, COM& com) {
    com.kind = static_cast<int16_t>(form.selected(Sensor));
    com.sensorType.assign(form.selectedText(Sensor));
    com.baud = truncated<uint16_t>(leadingInt(form.selectedText(Baud)));
    // An entry of 500 is stored as 300, and -5 as 0.
    com.interval = std::clamp<int16_t>(leadingInt16(form.text(Interval)), 0, longestInterval);
    com.parity = chosenParity(form);
    com.dataBits = chosenDataBits(form);
    com.stopBits = chosenStopBits(form);
    com.handshake = static_cast<int16_t>(getRadio(form, Handshake));
    // Built from the three settings above, so it has to follow them and precede open_port.
    com.lineControl = line_control_byte(com.parity, com.dataBits, com.stopBits);

    // Read before the next line overwrites it; it decides which message a failure shows.
    const bool wasEnabled = com.enabled != 0;
    com.enabled = getRadio(form, Enabled) != 0;
    if (!com.enabled || open_port(com)) return;
    // Let go, or the device would be taken as soon as it appeared, while the port shows off.
    com.enabled = 0;
    close_port(com.port);
    const std::string name = com.portName.str();
    messageBox("sensor", wasEnabled ? "do_setup(): (1) Can't Set Baud, Parity etc on " + name
                                    : "Failed to enable port " + name + " (1)\n");
}

} // namespace

int port_setup_form(const FormItem& /*menuItem*/) {
    auto form = loadFormFile("rs232_x.frf", ItemCount);
    if (!form) return status::FormNotLoaded;

    fill_port_form(*form, farData.com[currentPortIndex]);
    const OpenForm shown(*form, {10, 40});
    for (;;) {
        port_summary(*form, farData.com[currentPortIndex]);
        const int ended = runForm(*form);
        if (ended == Okay || ended == Apply) do_setup(*form, farData.com[currentPortIndex]);
        if (ended == Okay || ended == Cancel) return 0;
        if (ended == Next) currentPortIndex = (currentPortIndex + 1) % portCount;
        // Adding portCount first avoids a negative remainder: with ten ports, 0 goes to 9.
        if (ended == Previous) currentPortIndex = (currentPortIndex + portCount - 1) % portCount;
        // After Apply the refill shows what was really stored, such as a clamped interval or a
        // port that was switched off because it would not open.
        if (ended == Apply || ended == Next || ended == Previous)
            fill_port_form(*form, farData.com[currentPortIndex]);
    }
}

void clear_nav_records() {
    // Naming just the id resets the other members to their defaults.
    for (int i = 0; i < portCount; ++i) farData.navSlots[i] = {.id = farData.com[i].port};
}

} // namespace vantry
