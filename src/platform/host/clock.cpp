/*
 * Each clock is a machine reading plus an offset of its own, so setting or stepping the time only
 * changes offsets.
 */
#include "platform/host/clock.h"

#include <chrono>

namespace vantry::host {
namespace {

bool stopped = false;
int64_t calendarOffset = 0;
int64_t monotonicOffset = 0;

template <class Clock>
int64_t reading() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(Clock::now().time_since_epoch()).count();
}

int64_t machineCalendar() {
    return stopped ? 0 : reading<std::chrono::system_clock>();
}

} // namespace

int64_t calendarMs() {
    return machineCalendar() + calendarOffset;
}

void setCalendarMs(int64_t time) {
    // Running at 1000 and set to 5000, the offset becomes 4000.
    calendarOffset = time - machineCalendar();
}

int64_t monotonicMs() {
    return reading<std::chrono::steady_clock>() + monotonicOffset;
}

void stopClock(int64_t time) {
    stopped = true;
    // The flag has to be set first, so that the offset is measured from 0 and equals the time
    // itself.
    setCalendarMs(time);
}

void stepClock(int64_t milliseconds) {
    calendarOffset += milliseconds;
    monotonicOffset += milliseconds;
}

} // namespace vantry::host
