#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// Packet 6: the current fix, stamped with the time of sending, and the steering figures.
void send_nav_packet(int port);

/// Changes the bridge terminal's mode, or sends it a text.
int bridgeTerminalForm(const FormItem& menuItem);

} // namespace vantry
