#pragma once

#include <cstdint>

// Timers count whole clock seconds in 32 unsigned bits, so a clock that is set back makes them due
// at once instead of silencing them.
namespace vantry {

/// A negative interval never passes.
constexpr bool intervalPassed(int64_t now, int64_t last, int interval) {
    return interval >= 0 && static_cast<uint32_t>(now - last) >= static_cast<uint32_t>(interval);
}

/// The same, but only at clock times that are a whole multiple of the interval.
constexpr bool onTimetable(int64_t now, int64_t last, int interval) {
    return interval > 0 && now % interval == 0 && intervalPassed(now, last, interval);
}

} // namespace vantry
