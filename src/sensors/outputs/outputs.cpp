/*
 * Sends each enabled output port its data when its interval has run out, and prepares receive
 * counts and a fix dump as text. send_outputs decides when a port is due, and sendOutput picks the
 * packet or line by the port's kind.
 */
#include "sensors/outputs/outputs.h"

#include "core/records/far_data.h"
#include "core/system/messages.h"
#include "core/text/calendar.h"
#include "sensors/outputs/bridge.h"
#include "sensors/outputs/hux_line.h"
#include "sensors/ports/serial.h"

namespace vantry {
namespace {

// Indexed like farData.com. The zeros make a port due at the first call, as the time since 0
// exceeds its interval.
std::array<double, portCount> lastSendTime{};

bool sendHuxLine(int port, int sourceKind) {
    const NAV* source = find_nav(sourceKind);
    // Until its instrument has spoken, the record is not yet of that kind.
    const auto line = source && source->id == sourceKind ? formatHUXLine(*source) : std::nullopt;
    // The `&&` keeps an empty line from being dereferenced.
    return line && send_string(port, *line + "\r\n");
}

bool sendOutput(int index) {
    const COM& com = farData.com[index];
    switch (com.kind) {
    case kind::BridgeTerminal:
    case kind::Loamfish: send_nav_packet(index); return true;
    case kind::RangeToHux: return sendHuxLine(com.port, kind::DelNorte);
    case kind::FishToHux: return sendHuxLine(com.port, kind::Trackpoint);
    default: return false;
    }
}

} // namespace

void send_outputs() {
    const double now = timeNow();
    for (int i = 0; i < portCount; ++i) {
        const double waited = now - lastSendTime[i];
        // With an interval of 5, a wait of 5.0 is not yet due but 5.1 is. A negative wait means
        // the clock was set back; without that test the port would stay silent until the old time
        // was reached again.
        const bool due = waited > farData.com[i].interval || waited < 0;
        // The time is noted only after a successful send, so a port that had nothing to send is
        // tried again at the next call.
        if (farData.com[i].enabled && due && sendOutput(i)) lastSendTime[i] = now;
    }
}

void show_rx_counts(FormRecord& display, int firstItem) {
    constexpr int shownPorts = 4;
    if (screenFrozen) return;
    int item = firstItem;
    for (const COM& com : farData.com) {
        // Disabled ports take no place: with ports 2 and 5 enabled, their counts fill the first
        // two items. Items left over keep their text.
        if (!com.enabled) continue;
        display.setText(item, format("%d", com.rxCount));
        if (++item == firstItem + shownPorts) break;
    }
}

std::string dump_trkpt(const NAV& nav) {
    const TrackpointTail& fish = nav.fish;
    return format("transponder_id %d\n", fish.transponder_id) +
           format("x %.1lf  y %.1lf  z %.1lf\n", fish.x, fish.y, fish.z) +
           format("horiz_angle %.1lf\n", fish.horiz_angle) +
           format("slant_range %.1lf\n", fish.slant_range) +
           format("telemetry %.1lf\n", fish.telemetry) +
           format("error_codes %d\n", fish.error_codes);
}

} // namespace vantry
