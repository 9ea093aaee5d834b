/*
 * Pulses relays by the clock and holds the form for their switches and intervals. relayService()
 * opens the relays whose pulse is over and then closes those that are due, with the closing times
 * kept in the configuration between calls.
 */
#include "recording/relay_timetable.h"

#include "core/records/configuration.h"
#include "core/system/timers.h"
#include "core/text/calendar.h"
#include "dialogs/form_helpers.h"
#include "sensors/relay_board.h"

namespace vantry {
namespace {

constexpr int pulseLength = 3;

/// Also opens a relay that has been taken off the timetable since it closed.
void relayRelease(const Configuration& config, int64_t now) {
    // Bit i is relay i: a reading of 5 has relays 0 and 2 closed.
    const uint8_t closed = relayRead();
    for (int i = 0; i < relayCount; ++i)
        if ((closed >> i & 1) && intervalPassed(now, config.lastClosure[i], pulseLength))
            relaySet(i, false);
}

} // namespace

void relayService() {
    Configuration& config = getConfig();
    if (!config.relayBoardEnabled || relayBoardMissing()) return;
    const int64_t now = clockSecond();
    // Has to come first. With an interval of 3, a relay due again would otherwise have its closing
    // time renewed before the check and would never open.
    relayRelease(config, now);
    for (int i = 0; i < relayCount; ++i) {
        if (!config.relayOn[i] || !onTimetable(now, config.lastClosure[i], config.relayInterval[i]))
            continue;
        relaySet(i, true);
        config.lastClosure[i] = static_cast<int32_t>(now);
    }
}

int relayForm(const FormItem& /*menuItem*/) {
    // Relay 3, counted from 0, has its switch in item 5 and its interval in item 13.
    enum Item { Okay, Cancel, FirstSwitch, FirstInterval = 10, ItemCount = 18 };
    auto form = loadFormFile("relay.frf", ItemCount);
    if (!form) return 0;

    Configuration& config = getConfig();
    for (int i = 0; i < relayCount; ++i) {
        form->setChecked(FirstSwitch + i, config.relayOn[i] != 0);
        form->setText(FirstInterval + i, format("%d", config.relayInterval[i]));
    }

    const OpenForm shown(*form, {10, 40});
    const int ended = runUntil(*form, {Okay, Cancel});
    for (int i = 0; ended == Okay && i < relayCount; ++i) {
        config.relayOn[i] = form->checked(FirstSwitch + i);
        config.relayInterval[i] = leadingInt16(form->text(FirstInterval + i));
    }
    return ended;
}

} // namespace vantry
