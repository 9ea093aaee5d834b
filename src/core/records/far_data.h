#pragma once

#include "core/records/com_record.h"
#include "core/records/configuration.h"
#include "core/records/nav_record.h"
#include "core/records/sensor_kinds.h"

#include <array>

// What every layer of the navigation program shares for the whole run.
namespace vantry {

struct FarData {
    NAV* currentNav = nullptr; ///< the active position sensor's record; set once start-up is over
    COM* navSensor = nullptr;  ///< that sensor's port
    std::array<COM, portCount> com{};
    std::array<NAV, portCount> navSlots{}; ///< by port number
    /// By port number, the order in which the decoders last filled the records in this run: 0 for
    /// never, and the latest has the largest. A count, not a time, since a receiver sets the clock.
    std::array<uint64_t, portCount> fillOrder{};
};

inline FarData farData;

inline bool debugMode = false;
inline bool smartPortPresent = false;
inline bool needRedraw = false;   ///< what the chart shows has changed
inline bool screenFrozen = false; ///< the side panel keeps its figures
inline bool depthMark = false;    ///< the mark input was closed at the last sounding
inline bool plotting = false;     ///< a log is being replayed

/// Freezes the side panel for as long as it lives.
class FrozenScreen {
public:
    FrozenScreen() { screenFrozen = true; }
    ~FrozenScreen() { screenFrozen = false; }
    FrozenScreen(const FrozenScreen&) = delete;
    FrozenScreen& operator=(const FrozenScreen&) = delete;
};

// The first enabled port of a sensor kind: its index or -1, its COM record, its NAV record.
int find_com_index(int kind);
COM* find_com(int kind);
NAV* find_nav(int kind);

/// Null for a number that is no port's.
NAV* get_nav(int port);

/// A decoder has filled the port's record.
void noteFilled(int port);

} // namespace vantry
