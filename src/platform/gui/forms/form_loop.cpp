#include "platform/gui/forms/form_loop.h"

#include "platform/gui/dragging.h"
#include "platform/gui/forms/field.h"
#include "platform/gui/forms/list.h"
#include "platform/gui/forms/scroll_bar.h"

namespace vantry {
namespace {

constexpr int wheelLines = 3;
constexpr int dropDownRows = 12;
constexpr int gaugeStep = 5;

FieldHook fieldHook;

bool takesFocus(const FormItem& item) {
    return item.has(flag::active) && item.control != Control::Text &&
           item.control != Control::ScrollBar &&
           (item.control != Control::Field || item.has(flag::editable) || item.callback);
}

/// Those of the items that take the keyboard, as one reads them: by rows, then from the left.
std::vector<int> inReadingOrder(const FormRecord& form,
                                const std::function<bool(const FormItem&)>& wanted) {
    std::vector<int> order;
    for (int i = 0; i < countOf(form.items); ++i)
        if (takesFocus(form.items[i]) && wanted(form.items[i])) order.push_back(i);
    std::ranges::stable_sort(
        order, {}, [&](int i) { return std::pair(form.items[i].rect.y1, form.items[i].rect.x1); });
    return order;
}

/// A radio group is one stop for Tab, at its checked button; the arrow keys move within it.
bool isTabStop(const FormRecord& form, const FormItem& item) {
    const auto checkedInGroup = [&](const FormItem& other) {
        return other.group == item.group && other.has(flag::checked);
    };
    return item.control != Control::Radio || item.has(flag::checked) ||
           std::ranges::none_of(form.items, checkedInGroup);
}

/// The next or the previous in a ring of items; the first when `current` is not among them.
int neighbour(const std::vector<int>& ring, int current, int step) {
    const auto place = std::ranges::find(ring, current);
    const int count = countOf(ring);
    return ring[place == ring.end() ? 0 : (place - ring.begin() + step + count) % count];
}

std::optional<int> gaugeAfterKey(const FormItem& gauge, const EventRecord& event) {
    if (event.is(key::left)) return gauge.percent - gaugeStep;
    if (event.is(key::right)) return gauge.percent + gaugeStep;
    if (event.is(key::home)) return 0;
    if (event.is(key::end)) return 100;
    return std::nullopt;
}

/// One pass of a form: it takes events until one of them sets `ending`.
class FormPass {
public:
    /// A drop-down list ends on a single click, and on a click beside it.
    enum class Role { Dialog, DropDown };

    FormPass(FormRecord& running, Role as) : form(running), role(as) {}

    int run() {
        if (!focused()) moveFocus(1);
        while (!ending) {
            const auto event = takeEvent();
            if (!event) continue;
            dispatch(*event);
            form.redraw();
        }
        return *ending;
    }

private:
    FormItem* focused() { return form.focus.item < 0 ? nullptr : &form.items[form.focus.item]; }

    Point origin() const { return form.layer->rect().topLeft(); }

    void dispatch(const EventRecord& event) {
        if (workFocusedControl(event) || obey(callEventHook(event, focused()))) return;
        if (event.isPress())
            press(event);
        else if (event.kind == EventRecord::Kind::Wheel)
            turnWheel(event);
        else
            pressKey(event);
    }

    /// True when the answer of a hook or a callback settles the event.
    bool obey(int answer) {
        if (answer == Leave) ending = form.focus.item;
        if (answer == LeaveCancelled) ending = escaped;
        return ending || answer == Consumed;
    }

    /// Leaves the field being edited. False when that ends the pass or the field is refused.
    bool commitField() {
        if (!std::exchange(form.focus.edited, false)) return true;
        if (fieldHook) fieldHook(*focused());
        form.focus.caret = countOf(focused()->text);
        form.focus.wholeText = true;
        return announce(form.focus.item);
    }

    bool setFocus(int index) {
        if (!commitField()) return false;
        if (index != form.focus.item) form.focus = {index, countOf(form.text(index)), true, false};
        return true;
    }

    void moveFocus(int step) {
        const auto stops =
            inReadingOrder(form, [this](const FormItem& item) { return isTabStop(form, item); });
        if (!stops.empty()) setFocus(neighbour(stops, form.focus.item, step));
        form.redraw();
    }

    void pressArrow(int step) {
        const FormItem* current = focused();
        if (!current || current->control != Control::Radio) return moveFocus(step);
        const auto group = inReadingOrder(
            form, [&](const FormItem& item) { return item.group == current->group; });
        activate(neighbour(group, form.focus.item, step));
    }

    /// The item was pressed or got a new value. False when that is the end of the event.
    bool announce(int index) {
        FormItem& item = form.items[index];
        if (item.callback) return !obey(item.callback(item));
        if (item.has(flag::button)) ending = index;
        return !ending;
    }

    void activate(int index) {
        if (index < 0 || index >= countOf(form.items)) return;
        FormItem& item = form.edit(index);
        if (!takesFocus(item) || !setFocus(index)) return;
        if (item.control == Control::Choice) return dropDown(index);
        if (item.control == Control::List) return toggleMark(item);
        if (isEditable(item) || item.control == Control::Gauge) return;

        if (item.control == Control::Radio)
            for (FormItem& other : form.items)
                if (other.group == item.group) other.set(flag::checked, &other == &item);
        if (item.control == Control::CheckBox) item.flags ^= flag::checked;
        announce(index);
    }

    static void toggleMark(FormItem& list) {
        if (list.selected < countOf(list.marks))
            list.marks[list.selected] = list.marks[list.selected] == '+' ? ' ' : '+';
    }

    void choose(int index, int entry) {
        if (entry == form.selected(index)) return;
        form.select(index, entry);
        announce(index);
    }

    void dropDown(int index) {
        const FormItem& choice = form.items[index];
        FormRecord popup;
        FormItem& list = popup.items.emplace_back(
            makeList({}, std::clamp(countOf(choice.entries), 1, dropDownRows), 0));
        list.rect.x2 = choice.rect.width();
        list.entries = choice.entries;
        selectListRow(list, choice.selected);
        popup.size = list.rect.size();

        const OpenForm shown(popup, origin() + Point{choice.rect.x1, choice.rect.y2});
        if (FormPass(popup, Role::DropDown).run() != escaped) choose(index, list.selected);
    }

    void moveGauge(int index, int percent) {
        percent = std::clamp(percent, 0, 100);
        if (std::exchange(form.edit(index).percent, percent) != percent) announce(index);
    }

    void accept() {
        if (role == Role::DropDown)
            ending = 0;
        else
            activate(form.defaultItem);
    }

    /// The focused control has the first claim on its own keys; the event hook never sees them.
    bool workFocusedControl(const EventRecord& event) {
        FormItem* item = focused();
        if (!item) return false;
        if (isEditable(*item) && isFieldKey(event)) {
            editField(*item, form.focus, event);
            return true;
        }
        const auto value = item->control == Control::Gauge ? gaugeAfterKey(*item, event)
                                                           : entryAfterKey(*item, event);
        if (!value) return false;
        switch (item->control) {
        case Control::List: selectListRow(*item, *value); return true;
        case Control::Choice: choose(form.focus.item, *value); return true;
        case Control::Gauge: moveGauge(form.focus.item, *value); return true;
        default: return false;
        }
    }

    void pressKey(const EventRecord& event) {
        const FormItem* item = focused();
        if (event.is(key::escape)) {
            ending = escaped;
        } else if (event.is(key::tab)) {
            moveFocus(event.modifiers & key::Shift ? -1 : 1);
        } else if (event.key.type == KeyType::Cursor) {
            pressArrow(event.is(key::up) || event.is(key::left) ? -1 : 1);
        } else if (event.is(key::space)) {
            activate(form.focus.item);
        } else if (event.is(key::enter)) {
            const bool pressable =
                item && (item->control == Control::Button ||
                         (item->control == Control::Field && !isEditable(*item)));
            pressable ? activate(form.focus.item) : accept();
        } else if (event.isCharacter() && !(event.modifiers & key::Ctrl)) {
            pressHotKey(upperCase(static_cast<char>(event.key.value)));
        }
    }

    void pressHotKey(char letter) {
        const auto owners = inReadingOrder(
            form, [&](const FormItem& item) { return upperCase(item.hotKey) == letter; });
        if (!owners.empty()) activate(owners.front());
    }

    void press(const EventRecord& event) {
        const Point at = event.at - origin();
        for (int index = 0; index < countOf(form.items); ++index) {
            const FormItem& item = form.items[index];
            if (!item.has(flag::active) || !pointInRect(at, item.rect)) continue;
            if (item.scrolled)
                return workScrollBar(item.rect.moved(origin()), event.at, item.scrolled);
            if (takesFocus(item) && setFocus(index)) pressItem(index, event);
            return;
        }
        if (role == Role::DropDown) ending = escaped;
    }

    void pressItem(int index, const EventRecord& event) {
        FormItem& item = form.items[index];
        if (isEditable(item)) {
            placeCaret(item, form.focus, event.at - origin());
            form.focus.wholeText = event.kind == EventRecord::Kind::DoubleClick;
        } else if (item.control == Control::List) {
            pressList(index, event);
        } else if (item.control == Control::Gauge) {
            const Rect track = item.rect.moved(origin());
            trackPointer(
                [&](Point at) { moveGauge(index, 100 * (at.x - track.x1) / track.width()); });
        } else {
            activate(index);
        }
    }

    void pressList(int index, const EventRecord& event) {
        FormItem& list = form.items[index];
        const Rect bar = listScrollBar(list).moved(origin());
        if (pointInRect(event.at, bar))
            return workScrollBar(bar, event.at,
                                 [&](Scroll by) { scrollList(form.edit(index), by); });
        const auto entry = listEntryAt(list, event.at - origin());
        if (!entry) return;
        selectListRow(list, *entry);
        toggleMark(list);
        const bool doubleClick = event.kind == EventRecord::Kind::DoubleClick;
        if (role == Role::DropDown || (doubleClick && list.marks.empty())) accept();
    }

    void turnWheel(const EventRecord& event) {
        const Scroll by{.lines = event.notches * wheelLines};
        for (FormItem& item : form.items) {
            if (item.control == Control::List) return scrollList(item, by);
            if (item.scrolled) return item.scrolled(by);
        }
    }

    FormRecord& form;
    Role role;
    std::optional<int> ending;
};

} // namespace

int runForm(FormRecord& form) {
    return FormPass(form, FormPass::Role::Dialog).run();
}

int runUntil(FormRecord& form, std::initializer_list<int> endings) {
    for (;;) {
        const int ended = runForm(form);
        if (std::ranges::find(endings, ended) != endings.end()) return ended;
    }
}

void setFieldHook(FieldHook hook) {
    fieldHook = std::move(hook);
}

} // namespace vantry
