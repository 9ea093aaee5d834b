#pragma once

#include "nav_program/nav.h"
#include "platform/gui/forms/open_form.h"
#include "support/workspace.h"

#include <semaphore>
#include <thread>

namespace vantry::test {

/// Works a program as a person would, through the real GUI kit but with no display. The program
/// runs in a thread of its own, and the two take turns: each action returns when the program has
/// nothing more to do, and until the next one the test may look at, and call, anything.
///
/// Whatever cannot be found on the screen throws.
class Operator {
public:
    using Program = int (*)(const Arguments&, const DisplayOpener&);

    explicit Operator(const Arguments& arguments = {}, Program program = runNavProgram);
    ~Operator();

    /// Menu entries, by the start of their texts.
    void choose(std::initializer_list<std::string_view> path);

    void press(Key key, int modifiers = 0);
    void type(std::string_view text);
    void moveTo(Point at);
    void click(Point at);
    void doubleClick(Point at);
    void drag(Point from, Point to);
    /// The two halves of a drag, for a test that acts while the button is held.
    void hold(Point at);
    void release(Point at);
    void turnWheel(int notches);

    // Items of the form on top, by their text or caption; `skip` passes over so many namesakes.
    void click(std::string_view name);
    void fill(std::string_view caption, std::string_view text, int skip = 0);
    void select(std::string_view caption, std::string_view entry);
    void clickEntry(std::string_view entry); ///< of a list
    const FormItem& item(std::string_view name, int skip = 0) const;
    Rect placeOf(const FormItem& item) const;

    /// What a field of any form shows, without the blanks around it.
    std::string value(std::string_view caption, int skip = 0) const;

    /// The dialog on top, and all its texts; null and empty when none is open.
    const FormRecord* dialog() const;
    std::string dialogText() const;

    std::string messages() const;
    uint32_t pixel(Point at);
    std::vector<uint32_t> pixels(const Rect& area);
    int beeps() const { return beepCount; }

    /// Lets the program look at its ports once more.
    void settle();
    void advance(int seconds);
    void waitUntil(const std::function<bool()>& happened);

    /// Sends bytes down a cable, and waits until the program has them.
    void hear(const Cable& cable, const std::string& bytes);

    /// Closes the window, unless the program has ended already; answers the exit code.
    int exit();
    bool running() const { return !exitCode; }

private:
    class Screen;

    void act(std::initializer_list<host::Input> inputs);
    const FormRecord& top() const;

    std::binary_semaphore programsTurn{0};
    std::binary_semaphore testsTurn{0};
    std::vector<host::Input> pending;
    std::span<const uint32_t> frame;
    int beepCount = 0;
    int64_t clickTime = 0;
    std::optional<int> exitCode;
    std::thread thread;
};

} // namespace vantry::test
