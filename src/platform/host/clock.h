#pragma once

#include <cstdint>

namespace vantry::host {

/// The program's calendar clock: milliseconds since 1970-01-01 00:00 UTC.
int64_t calendarMs();

/// Moves the program's calendar clock. The machine's own clock is never set.
void setCalendarMs(int64_t time);

/// Milliseconds that only ever grow, for deadlines.
int64_t monotonicMs();

/// The length of so many ticks of the PC's 18.2 Hz timer, in milliseconds.
constexpr int64_t ticksToMs(int ticks) {
    return int64_t{ticks} * 55;
}

/// Stops the calendar clock at a time; from then on only stepClock and setCalendarMs move it.
void stopClock(int64_t time);

/// Lets time pass on both clocks.
void stepClock(int64_t milliseconds);

} // namespace vantry::host
