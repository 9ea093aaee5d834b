#pragma once

#include "platform/host/geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vantry {

enum class KeyType : int16_t { Character = 1, Function = 2, Editing = 4, Control = 8, Cursor = 16 };

/// The value is the character, the function key's number, or the PC's scan code.
struct Key {
    KeyType type{};
    int value = 0;

    bool operator==(const Key&) const = default;
};

namespace key {

constexpr Key character(char c) {
    return {KeyType::Character, static_cast<unsigned char>(c)};
}
constexpr Key function(int number) {
    return {KeyType::Function, number};
}

constexpr Key backspace{KeyType::Control, 8};
constexpr Key tab{KeyType::Control, 9};
constexpr Key enter{KeyType::Control, 13};
constexpr Key escape{KeyType::Control, 27};
constexpr Key home{KeyType::Editing, 71};
constexpr Key pageUp{KeyType::Editing, 73};
constexpr Key end{KeyType::Editing, 79};
constexpr Key pageDown{KeyType::Editing, 81};
constexpr Key erase{KeyType::Editing, 83};
constexpr Key up{KeyType::Cursor, 72};
constexpr Key left{KeyType::Cursor, 75};
constexpr Key right{KeyType::Cursor, 77};
constexpr Key down{KeyType::Cursor, 80};
constexpr Key space = character(' ');

enum Modifier { Shift = 1, Ctrl = 4, Alt = 8 };

} // namespace key

namespace host {

/// One thing that the operator did.
struct Input {
    enum class Kind { Key, Move, Press, Release, Wheel };

    Kind kind = Kind::Key;
    Key key{};
    int modifiers = 0;
    Point at{};      ///< on the program's screen; for Move, Press and Release
    int notches = 0; ///< of the wheel, positive towards the operator
    int64_t timeMs = 0;
};

/// The program's screen, keyboard and pointer.
class Display {
public:
    virtual ~Display() = default;

    /// Shows the changed parts of a frame of 0xRRGGBB pixels, row by row.
    virtual void present(std::span<const uint32_t> frame, std::span<const Rect> changed) = 0;

    virtual std::vector<Input> takeInput() = 0;
    virtual void beep() = 0;

    /// Called when the program has nothing to do; answers how many milliseconds it may sleep.
    virtual int rest() = 0;
};

/// A window on the desktop. It is a FatalError when there is no desktop.
std::unique_ptr<Display> openWindow(const std::string& title, Size size);

} // namespace host
} // namespace vantry
