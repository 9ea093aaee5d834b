#pragma once

namespace vantry {

/// Feeds each output port whose interval has passed. To be called once a second.
void send_outputs();

} // namespace vantry
