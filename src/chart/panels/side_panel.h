#pragma once

#include "platform/host/geometry.h"

#include <optional>

// The figures that the navigator steers by, at the top right of the screen.
namespace vantry {

/// Opens the track panel or the site panel, as the settings say, in place of the one that is up.
/// Answers where it lies on the screen; nothing when its form cannot be loaded.
std::optional<Rect> openSidePanel();

/// Once a second. Without a valid fix, and while the screen is frozen, the last figures stay.
void updateSidePanel();

/// After a change of the steered line or site, or of the panel: no figure of the old one may stay.
void renewSidePanel();

/// The free space of the log drive; unless forced, it is looked up every 21 seconds.
void showLogStatus(bool force);

} // namespace vantry
