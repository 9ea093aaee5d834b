#pragma once

#include "core/records/com_record.h"

namespace vantry {

/// Shows the port's sensor type in the scroll window and lets the decoder of its kind fill the
/// port's NAV record. A line that does not yield what the decoder needs changes nothing at all.
void decode_message(const COM& com);

} // namespace vantry
