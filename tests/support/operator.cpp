/*
 * Drives a program in a second thread and passes control to and fro over two binary semaphores. An
 * action goes through act(), which queues input and gives the program its turn; the program
 * collects that input through Screen and hands the turn back when it rests. As only one side runs
 * at a time, the pending input, the frame and the open forms are shared without a lock. Named
 * items are looked up in the open forms, and their places are turned into clicks on the screen.
 */
#include "support/operator.h"

#include "core/system/messages.h"
#include "core/system/program.h"
#include "core/text/strings.h"
#include "platform/gui/forms/list.h"
#include "platform/host/clock.h"
#include "support/processes.h"

namespace vantry::test {
namespace {

using Kind = host::Input::Kind;

[[noreturn]] void missing(std::string_view what, const std::string& screen) {
    throw std::runtime_error("there is no \"" + std::string(what) + "\" on the screen:\n" + screen);
}

// Counts the caller's skip down at each namesake passed, so a search over several forms goes on
// where the last one stopped: with skip 1 and one match in the first form, the second form's first
// match is the answer.
const FormItem* findItem(const FormRecord& form, std::string_view name, int& skip) {
    for (const FormItem& item : form.items)
        if (squeezeBlanks(item.caption.empty() ? item.text : item.caption) == name && skip-- == 0)
            return &item;
    return nullptr;
}

} // namespace

class Operator::Screen : public host::Display {
public:
    explicit Screen(Operator& owner) : op(owner) {}

    void present(std::span<const uint32_t> shown, std::span<const Rect>) override {
        // This is a view and no copy, so it is good only while the caller's buffer lives.
        op.frame = shown;
    }
    std::vector<host::Input> takeInput() override { return std::exchange(op.pending, {}); }
    void beep() override { ++op.beepCount; }

    int rest() override {
        // The turn is given up before the wait for the next one; in the other order both threads
        // would block.
        if (std::this_thread::get_id() == programThread) {
            op.testsTurn.release();
            op.programsTurn.acquire();
        } else {
            op.pending.push_back({.key = key::enter}); // a box raised by the test's own call
        }
        return 0;
    }

private:
    Operator& op;
    std::thread::id programThread = std::this_thread::get_id();
};

Operator::Operator(const Arguments& arguments, Program program) {
    // Arguments are captured by value, since the caller's may be a temporary that is gone while
    // the thread still runs.
    thread = std::thread([=, this] {
        exitCode = program(arguments, [this](const std::string&, Size) {
            return std::make_unique<Screen>(*this);
        });
        // A program that has ended rests no more, so this release wakes the test in its place. The
        // exit code is stored first, so running() is already false by then.
        testsTurn.release();
    });
    testsTurn.acquire();
    settle();
}

Operator::~Operator() {
    exit();
    thread.join();
}

void Operator::act(std::initializer_list<host::Input> inputs) {
    // After the program's end nothing releases testsTurn, and the acquire below would block for
    // ever.
    if (!running()) return;
    pending = inputs;
    programsTurn.release();
    testsTurn.acquire();
    // The idle hook only sees what an input has changed on the pass after it.
    if (inputs.size() > 0) settle();
}

void Operator::settle() {
    act({});
}

void Operator::advance(int seconds) {
    for (; seconds > 0; --seconds) {
        host::stepClock(1000);
        settle();
    }
    settle();
}

void Operator::waitUntil(const std::function<bool()>& happened) {
    eventually("the program", [&] {
        settle();
        return happened();
    });
}

// Polling a terminal makes the kernel deliver what was written to it, so one look finds it all.
void Operator::hear(const Cable& cable, const std::string& bytes) {
    for (std::string rest = bytes; !rest.empty(); settle()) rest = cable.send(rest);
    settle();
}

int Operator::exit() {
    if (running()) host::requestQuit();
    while (running()) settle();
    return *exitCode;
}

void Operator::press(Key key, int modifiers) {
    act({{.key = key, .modifiers = modifiers}});
}

void Operator::type(std::string_view text) {
    for (const char c : text) press(key::character(c));
}

void Operator::moveTo(Point at) {
    act({{.kind = Kind::Move, .at = at}});
}

void Operator::click(Point at) {
    drag(at, at);
}

void Operator::drag(Point from, Point to) {
    hold(from);
    release(to);
}

void Operator::hold(Point at) {
    // Stamps each press 1000 ms after the one before, which keeps separate clicks apart in time.
    act({{.kind = Kind::Press, .at = at, .timeMs = clickTime += 1000}});
}

void Operator::release(Point at) {
    act({{.kind = Kind::Release, .at = at}});
}

void Operator::doubleClick(Point at) {
    click(at);
    // If the first press was stamped 1000, this leaves 50, and the second press is stamped 1050,
    // just 50 ms later.
    clickTime -= 950;
    click(at);
}

void Operator::turnWheel(int notches) {
    act({{.kind = Kind::Wheel, .notches = notches}});
}

void Operator::choose(std::initializer_list<std::string_view> path) {
    const FormRecord* menu = &getMainMenu();
    for (const std::string_view text : path) {
        const auto entry = std::ranges::find_if(
            menu->items, [&](const FormItem& item) { return item.text.starts_with(text); });
        if (entry == menu->items.end() || dialog()) missing(text, dialogText());
        menu = entry->submenu.get();
        // The last entry may have no submenu, so `last` has to be tested before isOpen() is
        // called.
        const bool last = text == *std::prev(path.end());
        if (last || !menu->isOpen())
            click({last ? entry->rect.x1 + 4 : entry->rect.x2 - 4, entry->rect.center().y});
    }
}

const FormRecord* Operator::dialog() const {
    const FormRecord* found = nullptr;
    // There is no early exit: of several open dialogs, the last in openForms() wins.
    for (const FormRecord* form : openForms())
        if (form->layer->level() == Level::Dialog) found = form;
    return found;
}

const FormRecord& Operator::top() const {
    if (!dialog()) missing("dialog", "");
    return *dialog();
}

std::string Operator::dialogText() const {
    // Leaving here keeps top() from throwing, so missing() can be given this text even when no
    // dialog is open.
    if (!dialog()) return "";
    std::string text = top().title + '\n';
    for (const FormLabel& label : top().labels) text += label.text + '\n';
    for (const FormItem& item : top().items) {
        text += item.text + '\n';
        for (const std::string& entry : item.entries) text += entry + '\n';
    }
    return text;
}

const FormItem& Operator::item(std::string_view name, int skip) const {
    const FormItem* found = findItem(top(), name, skip);
    if (!found) missing(name, dialogText());
    return *found;
}

Rect Operator::placeOf(const FormItem& item) const {
    // Item rectangles count from the form's corner, while clicks count from the screen's.
    return item.rect.moved(top().layer->rect().topLeft());
}

void Operator::click(std::string_view name) {
    click(placeOf(item(name)).center());
}

void Operator::fill(std::string_view caption, std::string_view text, int skip) {
    const FormItem& field = item(caption, skip);
    // Leaving another field can raise a box, or put a new text into this one.
    click(placeOf(field).center());
    // The pair starts 1000 ms after the click above, and its own presses are 50 ms apart.
    doubleClick(placeOf(field).center());
    press(key::erase);
    type(text);
}

void Operator::select(std::string_view caption, std::string_view entry) {
    click(caption);
    clickEntry(entry);
}

void Operator::clickEntry(std::string_view entry) {
    // The list must be the first item of the form on top. It is held by reference, so the loops
    // below see firstShown change as the wheel turns: with 5 rows, entry 7 is in view once
    // firstShown is 3 or more.
    const FormItem& list = top().items.front();
    const int index = findListString(entry, list);
    // The index alone does not prove a match, so the text is compared too, after the test that
    // keeps an empty list from being indexed.
    if (list.entries.empty() || list.entries[index] != entry) missing(entry, dialogText());
    while (index < list.firstShown) turnWheel(-1);
    while (index >= list.firstShown + listRows(list)) turnWheel(1);
    click(listRowRect(list, index).center() + top().layer->rect().topLeft());
}

std::string Operator::value(std::string_view caption, int skip) const {
    for (auto form = openForms().rbegin(); form != openForms().rend(); ++form)
        if (const FormItem* found = findItem(**form, caption, skip))
            return squeezeBlanks(found->text);
    missing(caption, dialogText());
}

std::string Operator::messages() const {
    std::string text;
    for (const std::string& line : scrollWn->textLines()) text += line + '\n';
    return text;
}

uint32_t Operator::pixel(Point at) {
    return pixels(makeRect(at, {1, 1})).front();
}

std::vector<uint32_t> Operator::pixels(const Rect& area) {
    presentScreen();
    std::vector<uint32_t> found;
    // The frame is stored row by row, and x2 and y2 lie outside the area. On a screen 640 wide,
    // the point (3, 2) is element 2 * 640 + 3 = 1283.
    for (int y = area.y1; y < area.y2; ++y)
        for (int x = area.x1; x < area.x2; ++x)
            found.push_back(frame[y * screenRect().width() + x]);
    return found;
}

} // namespace vantry::test
