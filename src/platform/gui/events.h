#pragma once

#include "platform/host/display.h"

#include <functional>
#include <optional>

namespace vantry {

struct FormItem;

struct EventRecord {
    enum class Kind { Key, Press, DoubleClick, Wheel };

    Kind kind = Kind::Key;
    Key key{};
    int modifiers = 0;
    Point at{}; ///< where the pointer was
    int notches = 0;

    bool is(Key wanted) const { return kind == Kind::Key && key == wanted; }
    bool isPress() const { return kind == Kind::Press || kind == Kind::DoubleClick; }
    bool isCharacter() const { return kind == Kind::Key && key.type == KeyType::Character; }
};

/// What an event hook or a command callback may answer. Any other answer means nothing to the kit.
enum HookAnswer { Leave = -6, LeaveCancelled = -7, Consumed = -8, NotHandled = -9 };

/// Sees each event of the menu and form loops first, except the editing keys of a field or a list.
/// The item is the current one, if any.
using EventHook = std::function<int(const EventRecord& event, const FormItem* item)>;

/// Runs on every pass of every loop that waits, with the pointer's position.
using IdleHook = std::function<void(Point pointer)>;

/// Answers the hook that was in place.
EventHook setEventHook(EventHook hook);
void setIdleHook(IdleHook hook);

/// Runs when the window is closed or a signal asks the program to end. It must throw.
void setQuitHook(std::function<void()> hook);

void setDoubleClickTicks(int ticks);

int callEventHook(const EventRecord& event, const FormItem* item);

/// One pass: shows what has changed, waits a moment for input and runs the idle hook.
void runPass();

/// A pass that does not wait, for long tasks to call as they go.
void runBusyPass();

bool eventPending();
std::optional<EventRecord> takeEvent();
void flushEvents();

Point pointerPosition();
bool buttonHeld();

void beep();

} // namespace vantry
