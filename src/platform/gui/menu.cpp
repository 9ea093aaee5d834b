#include "platform/gui/menu.h"

#include "platform/gui/events.h"
#include "platform/gui/forms/painting.h"
#include "platform/gui/schemes.h"

namespace vantry {
namespace {

constexpr int barTop = metrics::titleHeight;
constexpr int barBottom = barTop + metrics::controlHeight;
constexpr int entryIndent = 12;
constexpr int arrowZone = 24;
constexpr int border = 3;

bool hasSubmenu(const FormItem& item) {
    return item.submenu && item.has(flag::submenu);
}

/// Where a press opens the submenu of an entry that is also a command.
Rect arrowZoneOf(const Rect& entry) {
    return {entry.x2 - arrowZone, entry.y1, entry.x2, entry.y2};
}

void paintEntries(const FormRecord& menu, Surface& surface, bool withArrows) {
    for (int i = 0; i < countOf(menu.items); ++i) {
        const FormItem& item = menu.items[i];
        const Rect area = item.rect.moved(-menu.layer->rect().topLeft());
        const bool current = i == menu.focus.item;
        Canvas canvas(surface);
        if (current) canvas.eraseRect(area, theme().ink);
        canvas.setPenColor(current ? theme().paper : theme().ink);
        paintItemText(canvas, area.moved({entryIndent, 0}), item, item.text);
        if (!withArrows || !hasSubmenu(item)) continue;
        const Rect zone = arrowZoneOf(area);
        paintArrow(canvas, zone.center(), Direction::Right);
        if (item.callback) canvas.paintRect({zone.x1, zone.y1 + 3, zone.x1 + 1, zone.y2 - 3});
    }
}

void openPullDown(FormRecord& menu, Point corner) {
    int width = 0;
    for (const FormItem& item : menu.items) width = std::max(width, regularFont.widthOf(item.text));
    const Size entry{width + 2 * entryIndent + arrowZone, metrics::controlHeight};
    const Size size{entry.width + 2 * border, entry.height * countOf(menu.items) + 2 * border};

    menu.focus = {};
    menu.layer =
        std::make_unique<Layer>(Level::Dialog, makeRect(corner, size), [&menu](Surface& s) {
            Canvas canvas(s);
            canvas.eraseRect(s.bounds(), theme().ink);
            canvas.eraseRect(s.bounds().inset(1), theme().face);
            paintEntries(menu, s, true);
        });
    Rect place = makeRect(menu.layer->rect().topLeft() + Point{border, border}, entry);
    for (FormItem& item : menu.items) {
        item.rect = place;
        place = place.moved({0, entry.height});
    }
}

class MenuRun {
public:
    explicit MenuRun(FormRecord& bar) : open{&bar} {}
    MenuRun(const MenuRun&) = delete;
    MenuRun& operator=(const MenuRun&) = delete;
    ~MenuRun() { closeAll(); }

    void run() {
        Point pointer = pointerPosition();
        while (!leaving) {
            const auto event = takeEvent();
            if (event) dispatch(*event);
            // A pointer that rests must not take the highlight from the keyboard.
            if (std::exchange(pointer, pointerPosition()) != pointerPosition() && !event)
                hover(pointer);
        }
    }

private:
    struct Place {
        int level; ///< 0 is the bar
        int index;
    };

    int deepest() const { return countOf(open) - 1; }
    FormItem& itemAt(Place place) { return open[place.level]->items[place.index]; }
    Place current() const { return {deepest(), open.back()->focus.item}; }

    std::optional<Place> placeAt(Point at) {
        for (int level = deepest(); level >= 0; --level)
            for (int index = 0; index < countOf(open[level]->items); ++index)
                if (pointInRect(at, itemAt({level, index}).rect)) return Place{level, index};
        return std::nullopt;
    }

    void highlight(Place place) {
        for (; deepest() > place.level; open.pop_back()) open.back()->layer.reset();
        open.back()->focus.item = place.index;
        open.back()->redraw();
    }

    void closeAll() { highlight({0, -1}); }

    /// Moves the highlight of the deepest menu to the next entry that is in use.
    void step(int direction) {
        const int count = countOf(open.back()->items);
        int index = std::max(current().index, direction > 0 ? -1 : 0);
        for (int tries = 0; tries < count; ++tries) {
            index = (index + direction + count) % count;
            if (itemAt({deepest(), index}).has(flag::active)) return highlight({deepest(), index});
        }
    }

    /// Highlights the entry and opens its submenu, if it has one.
    bool unfold(Place place) {
        FormItem& item = itemAt(place);
        highlight(place);
        if (!hasSubmenu(item)) return false;
        openPullDown(*item.submenu, place.level == 0 ? Point{item.rect.x1, item.rect.y2}
                                                     : Point{item.rect.x2, item.rect.y1 - border});
        open.push_back(item.submenu.get());
        return true;
    }

    void enter(Place place) {
        if (unfold(place)) step(1);
    }

    void choose(Place place) {
        FormItem& item = itemAt(place);
        if (!item.has(flag::active)) return;
        if (!item.callback) return enter(place);
        highlight(place);
        if (!(open.front()->options & FormRecord::staysOpen)) closeAll();
        const int answer = item.callback(item);
        leaving = answer == Leave || answer == LeaveCancelled;
    }

    void hover(Point at) {
        const auto place = placeAt(at);
        if (place && open.front()->focus.item >= 0 && itemAt(*place).has(flag::active) &&
            place->index != open[place->level]->focus.item)
            unfold(*place);
    }

    void press(Point at) {
        const auto place = placeAt(at);
        if (!place || (place->level == 0 && deepest() > 0 && place->index == open[0]->focus.item)) {
            leaving = true;
            return;
        }
        const FormItem& item = itemAt(*place);
        const bool onArrow = pointInRect(at, arrowZoneOf(item.rect));
        if (item.has(flag::active) && hasSubmenu(item) && (onArrow || !item.callback))
            unfold(*place);
        else
            choose(*place);
    }

    void moveAlongBar(int direction) {
        highlight({0, open.front()->focus.item});
        step(direction);
        if (current().index >= 0) enter(current());
    }

    void pressHotKey(int level, char letter) {
        for (int index = 0; index < countOf(open[level]->items); ++index)
            if (upperCase(itemAt({level, index}).hotKey) == letter) return choose({level, index});
    }

    void pressKey(const EventRecord& event) {
        const Place place = current();
        const bool onEntry = place.index >= 0;
        if (event.is(key::enter) && onEntry) {
            choose(place);
        } else if (event.is(key::right) && place.level > 0 && onEntry &&
                   hasSubmenu(itemAt(place))) {
            enter(place);
        } else if (event.is(key::left) && place.level > 1) {
            highlight({place.level - 1, open[place.level - 1]->focus.item});
        } else if ((event.is(key::up) || event.is(key::down)) && place.level > 0) {
            step(event.is(key::up) ? -1 : 1);
        } else if (event.key.type == KeyType::Cursor || event.is(key::function(10))) {
            moveAlongBar(event.is(key::left) ? -1 : 1);
        } else if (event.isCharacter() && !(event.modifiers & key::Ctrl)) {
            pressHotKey(event.modifiers & key::Alt ? 0 : place.level,
                        upperCase(static_cast<char>(event.key.value)));
        }
    }

    void dispatch(const EventRecord& event) {
        const int answer = callEventHook(event, current().index < 0 ? nullptr : &itemAt(current()));
        if (answer == Consumed) return;
        if (answer == Leave || answer == LeaveCancelled || event.is(key::escape))
            leaving = true;
        else if (event.isPress())
            press(event.at);
        else if (event.kind == EventRecord::Kind::Key)
            pressKey(event);
    }

    std::vector<FormRecord*> open; ///< the bar, then each open pull-down
    bool leaving = false;
};

} // namespace

void openMainWindow(std::string_view title, FormRecord& menu) {
    int left = 0;
    for (FormItem& item : menu.items) {
        item.rect = {left, barTop, left + regularFont.widthOf(item.text) + 2 * entryIndent,
                     barBottom};
        left = item.rect.x2;
    }
    menu.title = title;
    menu.layer = std::make_unique<Layer>(Level::Desktop, screenRect(), [&menu](Surface& surface) {
        Canvas canvas(surface);
        const int width = surface.bounds().width();
        canvas.eraseRect(surface.bounds(), theme().face);
        canvas.eraseRect({0, 0, width, barTop}, theme().ink);
        canvas.eraseRect({0, barBottom, width, barBottom + 1}, theme().ink);
        canvas.setPenColor(theme().paper);
        canvas.drawString({entryIndent, (barTop - lineHeight) / 2}, menu.title, boldFont);
        paintEntries(menu, surface, false);
    });
}

Rect workArea() {
    return {0, barBottom, screenRect().x2, screenRect().y2};
}

void runMenu(FormRecord& menu) {
    MenuRun(menu).run();
}

FormItem* menuItemAt(FormRecord& menu, const std::vector<int>& path) {
    FormItem* item = nullptr;
    FormRecord* level = &menu;
    for (const int index : path) {
        if (!level || index >= countOf(level->items)) return nullptr;
        item = &level->items[index];
        level = item->submenu.get();
    }
    return item;
}

} // namespace vantry
