#pragma once

#include "platform/graphics/screen_font.h"
#include "platform/gui/screen.h"

#include <optional>

namespace vantry {

struct FormRecord;

enum class Control { Text, Button, CheckBox, Radio, Field, Choice, List, ScrollBar, Gauge };

/// The bits of an item's flag word, as the resource files hold them.
namespace flag {
constexpr uint16_t active = 0x0001; ///< without it an item is shown, but out of use
constexpr uint16_t highlighted = 0x0002;
constexpr uint16_t checkItem = 0x0004;
constexpr uint16_t button = 0x0040; ///< pressing, choosing or editing the item ends the pass
constexpr uint16_t editable = 0x0080;
constexpr uint16_t typeData = 0x0200;
constexpr uint16_t checked = 0x0400;
constexpr uint16_t submenu = 0x0800;
constexpr uint16_t cascade = 0x1000;
} // namespace flag

/// The style bits of an item.
namespace look {
constexpr uint16_t large = 1;
constexpr uint16_t rightAligned = 2;
} // namespace look

/// What the operator asks of a scroll bar: a step, or a jump to a percentage.
struct Scroll {
    int lines = 0;
    std::optional<int> percent;
};

/// A control of a form, or an entry of a menu.
struct FormItem {
    Control control = Control::Text;
    uint16_t flags = 0;
    uint16_t look = 0;
    int group = 0;
    int scheme = 0;
    char hotKey = 0;
    Rect rect;           ///< within its form; for a menu entry, on the screen
    std::string text;    ///< what the item shows
    std::string caption; ///< to the left of a field, a choice or a gauge
    std::string unit;    ///< to the right of a field

    int maxLength = 0; ///< of what can be typed
    std::string given; ///< the text that the program last put in
    std::optional<std::string>
        typed; ///< the operator's own text, whatever the field hook made of it

    std::vector<std::string> entries;
    std::string marks; ///< '+' or ' ' for each entry, in a list that takes several choices
    int selected = 0;
    int firstShown = 0;

    int percent = 0; ///< of a gauge or a scroll bar

    /// Called when the item is pressed or gets a new value. The pass then goes on, whatever the
    /// button flag says, unless the callback answers Leave or LeaveCancelled.
    std::function<int(FormItem&)> callback;
    std::function<void(Scroll)> scrolled;
    std::unique_ptr<FormRecord> submenu;

    bool has(uint16_t bits) const { return (flags & bits) != 0; }
    void set(uint16_t bits, bool on) { flags = on ? flags | bits : flags & ~bits; }
};

struct FormLabel {
    Point at;
    std::string text;
};

/// Which item has the keyboard, and what is going on in it.
struct Focus {
    int item = -1;
    int caret = 0;
    bool wholeText = false; ///< a field's text is selected, so typing replaces it
    bool edited = false;    ///< since the field was entered
};

/// A form or a menu. Items are addressed by their index, and the screen follows every change.
struct FormRecord {
    /// On a menu bar: its pull-downs stay open while a command runs, and after it.
    static constexpr uint16_t staysOpen = 0x4000;

    std::string title;
    Size size;
    uint16_t options = 0;
    int defaultItem = 0; ///< what Enter presses from a field, a list or a check box
    std::vector<FormItem> items;
    std::vector<FormLabel> labels;
    std::vector<Rect> lines;
    Focus focus;
    std::unique_ptr<Layer> layer; ///< while the form is open

    bool isOpen() const { return layer != nullptr; }
    void redraw() const;

    /// An item to be changed.
    FormItem& edit(int item);

    void setTitle(std::string_view text);

    void setText(int item, std::string_view text);
    const std::string& text(int item) const { return items.at(item).text; }

    /// Whether the operator left another text in a field than the program put there.
    bool changed(int item) const;
    /// A field's text as the operator typed it.
    const std::string& entered(int item) const;

    void setChecked(int item, bool on) { edit(item).set(flag::checked, on); }
    bool checked(int item) const { return items.at(item).has(flag::checked); }

    /// A position outside the list selects its first entry.
    void select(int item, int entry);
    int selected(int item) const { return items.at(item).selected; }
    std::string selectedText(int item) const;
};

/// Checks the group's item at that position and clears the others.
void setRadio(FormRecord& form, int group, int index);

/// The position of the group's checked item; 0 when there is none.
int getRadio(const FormRecord& form, int group);

/// The position of the entry that equals the text; 0 when there is none.
int findListString(std::string_view text, const FormItem& list);

/// A button for a form built in code, with its first letter as its hot key.
FormItem makeButton(std::string_view text, const Rect& rect);

/// The measures that give all forms one appearance, in pixels.
namespace metrics {
constexpr int margin = 12;
constexpr int titleHeight = 22;
constexpr int controlHeight = 22;
constexpr int padding = 5; ///< between a control's edge and its text
constexpr int listRowHeight = 18;
constexpr int scrollBarWidth = 16;
constexpr int buttonGap = 8;

constexpr int buttonWidth(int characters) {
    return (std::max(characters, 6) + 3) * charWidth;
}
} // namespace metrics

} // namespace vantry
