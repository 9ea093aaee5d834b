/*
 * Sends packets to the bridge terminal: the navigation record, a mode, or a typed text.
 * send_nav_packet writes to the port it is given, while the form's packets go through
 * sendToBridge, which looks up the terminal's port itself.
 */
#include "sensors/outputs/bridge.h"

#include "core/navigation/steering.h"
#include "core/records/far_data.h"
#include "core/text/calendar.h"
#include "dialogs/form_helpers.h"
#include "platform/host/bytes.h"
#include "sensors/ports/serial.h"

namespace vantry {
namespace {

enum PacketId : uint8_t { NavPacket = 6, ModePacket = 0x60, MessagePacket = 0x61 };

// Packed so that the bytes sent hold no padding: 2 for the count and 80 for the text, which the
// assertion below keeps at 82.
struct [[gnu::packed]] BridgeMessage {
    int16_t count = 1;
    FixedText<80> text{};
};
static_assert(sizeof(BridgeMessage) == 82);

NAV fill_bridge_record(const NAV& current) {
    // Starts empty, so just the fields set here carry over from the current fix.
    NAV record{};
    record.id = current.id;
    record.tim = timeNow();
    record.setPosition(positionOf(current));
    record.spd = current.spd;
    record.crs = current.crs;
    record.hdg = current.hdg;
    record.bridge = {.track = getTrack(), .siteState = getSiteState()};
    return record;
}

/// The first enabled port of the bridge terminal, or -1.
int findBridgePort() {
    return find_com_index(kind::BridgeTerminal);
}

void sendToBridge(PacketId id, std::string_view data) {
    const int port = findBridgePort();
    // Without a port the operator gets a box and nothing is sent.
    if (port < 0) return messageBox(shortName, "No Port is configured for Bridge Terminal");
    send_packet(port, id, data);
}

} // namespace

void send_nav_packet(int port) {
    // currentNav is dereferenced here, so it must be set before the first call.
    send_packet(port, NavPacket, bytesOf(fill_bridge_record(*farData.currentNav)));
}

int bridgeTerminalForm(const FormItem& menuItem) {
    enum Item { Okay, Cancel, Send, Mode0, Mode1, Message, ItemCount };
    auto form = loadFormFile("brdg_cfg.frf", ItemCount);
    if (!form) return 0;

    Configuration& config = getConfig();
    // Any mode other than 0 is shown as Mode1, and is stored as 1 after Okay.
    form->setChecked(config.bridgeMode == 0 ? Mode0 : Mode1, true);

    const OpenForm shown(*form, leftEdgeBelow(menuItem));
    const int ended = runUntil(*form, {Okay, Cancel, Send});
    if (ended == Okay) {
        const int16_t mode = form->checked(Mode0) ? 0 : 1;
        // The comparison needs the old mode, so it stands before the assignment. An unchanged mode
        // sends nothing.
        if (mode != config.bridgeMode) sendToBridge(ModePacket, bytesOf(mode));
        config.bridgeMode = mode;
    } else if (ended == Send) {
        BridgeMessage message;
        message.text.assign(form->text(Message));
        sendToBridge(MessagePacket, bytesOf(message));
    }
    return ended;
}

} // namespace vantry
