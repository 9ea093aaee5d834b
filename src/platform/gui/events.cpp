#include "platform/gui/events.h"

#include "platform/gui/screen.h"
#include "platform/host/clock.h"
#include "platform/host/process.h"
#include "platform/host/wait.h"

#include <deque>

namespace vantry {
namespace {

/// A flood of messages must not become a flood of frames: what changes by itself, the running
/// messages and the once-a-second chart, is shown ten times a second, live video 25 times. The
/// operator's own input never waits.
constexpr int64_t frameIntervalMs = 100;
constexpr int64_t videoFrameIntervalMs = 40;
constexpr int doubleClickReach = 4;

EventHook eventHook;
IdleHook idleHook;
std::function<void()> quitHook;

std::deque<EventRecord> queue;
Point pointer{-1, -1};
bool held = false;
int doubleClickTicks = 4;
std::optional<host::Input> firstClick;
int64_t nextFrameAt = 0;

bool completesDoubleClick(const host::Input& press) {
    const bool second =
        firstClick && press.timeMs - firstClick->timeMs <= host::ticksToMs(doubleClickTicks) &&
        pointInRect(press.at, makeRect(firstClick->at, {1, 1}).inset(-doubleClickReach));
    firstClick = second ? std::nullopt : std::optional(press);
    return second;
}

void receive(const host::Input& input) {
    using Kind = host::Input::Kind;
    using EventKind = EventRecord::Kind;
    nextFrameAt = 0;
    if (input.kind == Kind::Key) {
        queue.push_back({.key = input.key, .modifiers = input.modifiers, .at = pointer});
    } else if (input.kind == Kind::Wheel) {
        queue.push_back({.kind = EventKind::Wheel, .at = pointer, .notches = input.notches});
    } else {
        pointer = input.at;
        if (input.kind != Kind::Move) held = input.kind == Kind::Press;
        if (input.kind == Kind::Press)
            queue.push_back(
                {.kind = completesDoubleClick(input) ? EventKind::DoubleClick : EventKind::Press,
                 .at = pointer});
    }
}

void pass(bool maySleep) {
    if (const int64_t now = host::monotonicMs(); now >= nextFrameAt) {
        nextFrameAt = now + (overlayShown() ? videoFrameIntervalMs : frameIntervalMs);
        presentScreen();
    }
    for (const host::Input& input : host::wait(display(), maySleep)) receive(input);
    if (idleHook) idleHook(pointer);
    if (host::quitRequested() && quitHook) quitHook();
}

} // namespace

EventHook setEventHook(EventHook hook) {
    return std::exchange(eventHook, std::move(hook));
}

void setIdleHook(IdleHook hook) {
    idleHook = std::move(hook);
}

void setQuitHook(std::function<void()> hook) {
    quitHook = std::move(hook);
}

void setDoubleClickTicks(int ticks) {
    doubleClickTicks = ticks;
}

int callEventHook(const EventRecord& event, const FormItem* item) {
    // A copy, because the hook may open a dialog that installs a hook of its own.
    const EventHook hook = eventHook;
    return hook ? hook(event, item) : NotHandled;
}

void runPass() {
    pass(true);
}

void runBusyPass() {
    pass(false);
}

bool eventPending() {
    return !queue.empty();
}

std::optional<EventRecord> takeEvent() {
    pass(queue.empty());
    if (queue.empty()) return std::nullopt;
    const EventRecord event = queue.front();
    queue.pop_front();
    nextFrameAt = 0;
    return event;
}

void flushEvents() {
    queue.clear();
}

Point pointerPosition() {
    return pointer;
}

bool buttonHeld() {
    return held;
}

void beep() {
    display().beep();
}

} // namespace vantry
