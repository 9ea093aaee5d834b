#pragma once

#include "core/records/nav_record.h"
#include "platform/gui/forms/form.h"

namespace vantry {

/// Feeds each output port whose interval has passed. To be called once a second.
void send_outputs();

/// Writes how many bytes waited at the last poll of the first four enabled ports into four items
/// of a display form, from `firstItem` on; a frozen screen keeps what it shows.
void show_rx_counts(FormRecord& display, int firstItem);

/// The towed-body tracker's figures in a record of its kind, one to a line.
std::string dump_trkpt(const NAV& nav);

} // namespace vantry
