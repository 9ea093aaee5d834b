/*
 * Compiles the TOML source of a form into the bytes of its file. Items with a place of their own
 * claim their room in a shared Layout, which refuses overlaps and grows the form. Labels claim
 * theirs next, and the buttons without a place go in a row beneath all that. The size of the form
 * and the places of those buttons are only known then, so the bytes are put together last.
 */
#include "resource_compiler/form_compiler.h"

#include "platform/gui/forms/form.h"
#include "platform/gui/resource_layout.h"
#include "platform/host/bytes.h"

namespace vantry::tools {
namespace {

using namespace resource;
using namespace metrics;

constexpr int rowPitch = 26;
constexpr int top = titleHeight + margin - 2;
constexpr int markColumns = 3;
constexpr Size smallestScreen{640, 480};

struct Item {
    const toml::node* source;
    ItemImage image{.hotKeyKind = 8};
    std::string text;
    std::string typeData;
    Rect rect;
    Rect extent;        ///< with its caption and its unit
    bool placed = true; ///< otherwise it goes into the row of buttons at the foot
};

// Rows may be fractions: row 1.5 lies 39 pixels below the top, as 1.5 * 26 = 39. Parts of a pixel
// are dropped.
int rowTop(double row) {
    return top + static_cast<int>(row * rowPitch);
}

// Columns are one character wide and count from the margin. Labels and all items but buttons need
// "at": a missing one gives no numbers here and is refused.
Point placeOf(const toml::table& source) {
    const auto column = source["at"][0].value<double>();
    const auto row = source["at"][1].value<double>();
    if (!column || !row) refuse(source, "expected at = [column, row]");
    return {margin + static_cast<int>(*column * charWidth), rowTop(*row)};
}

RectImage imageOf(const Rect& r) {
    return {static_cast<int16_t>(r.x1), static_cast<int16_t>(r.y1), static_cast<int16_t>(r.x2),
            static_cast<int16_t>(r.y2)};
}

/// Each of these fills in what is particular to a kind of item, and answers the item's width.
int describeField(Item& item, const toml::table& source, bool editable) {
    const int width = source["width"].value_or(8);
    const bool large = source["large"].value_or(false);
    const std::string unit = textOf(source.get("unit"));
    const FieldData data{.maxLength = static_cast<int16_t>(source["length"].value_or(width))};
    item.image.type = ItemType::Field;
    item.image.flags |= editable ? flag::editable : 0;
    item.image.styleBits =
        (large ? look::large : 0) | (source["right"].value_or(false) ? look::rightAligned : 0);
    item.typeData = block(bytesOf(data)) + counted(unit) + counted("");
    // For now x2 is only the room needed to the right of the item; compileItem adds it to the
    // rectangle's edge.
    item.extent.x2 = unit.empty() ? 0 : padding + countOf(unit) * charWidth;
    return width * charWidth + 2 * padding;
}

int describeChoice(Item& item, const toml::table& source) {
    ChoiceData data{.hasEntries = 1};
    std::string texts;
    for (const toml::node& entry : arrayOf(source.get("entries"))) {
        texts += counted(textOf(&entry));
        ++data.count;
        // The longest entry sets the width: with "Off" and "Manual" it is 6, so the item gets 8
        // characters and the padding.
        data.longest = static_cast<int16_t>(std::max<int>(data.longest, countOf(textOf(&entry))));
    }
    item.image.type = ItemType::Choice;
    item.typeData = block(bytesOf(data)) + texts;
    return (data.longest + 2) * charWidth + 2 * padding;
}

int describe(Item& item, const toml::table& source, std::string_view kind) {
    if (kind == "field" || kind == "show") return describeField(item, source, kind == "field");
    if (kind == "choice") return describeChoice(item, source);
    const int width = source["width"].value_or(countOf(item.text));
    if (kind == "gauge") {
        item.image.type = ItemType::ScrollBar;
        item.image.style = gaugeStyle;
        item.extent.x2 = padding + 4 * charWidth;
        return width * charWidth;
    }
    if (kind == "button") {
        item.image.flags |= flag::button;
        return buttonWidth(width);
    }
    if (kind == "text") return width * charWidth;
    // Only "check" and "radio" get this far. Radio items without a group share group 1, and checks
    // have 0.
    item.image.flags |= flag::checkItem;
    item.image.group = static_cast<int16_t>(kind == "radio" ? source["group"].value_or(1) : 0);
    return (width + markColumns) * charWidth;
}

// The first name in this list wins if a source has several, so a button that also has "text" is a
// button.
std::string_view kindOf(const toml::table& source) {
    for (const char* kind :
         {"button", "check", "radio", "field", "show", "choice", "gauge", "text"})
        if (source.contains(kind)) return kind;
    refuse(source, "what kind of item is this?");
}

Item compileItem(const toml::node& node) {
    const toml::table& source = tableOf(
        node, {"button", "check", "radio", "field", "show", "choice", "gauge", "text", "at",
               "width", "length", "unit", "entries", "group", "key", "ends", "large", "right"});
    const std::string_view kind = kindOf(source);
    const Caption caption(textOf(source.get(kind)));
    Item item{
        .source = &node, .text = caption.text, .placed = kind != "button" || source.contains("at")};
    // Set before describe, which adds its own flags to these.
    item.image.flags =
        flag::active | flag::highlighted | (source["ends"].value_or(false) ? flag::button : 0);
    item.image.hotKey = static_cast<uint8_t>(source.contains("key") ? textOf(source.get("key"))[0]
                                                                    : caption.hotKey);

    const int width = describe(item, source, kind);
    if (!item.typeData.empty()) item.image.flags |= flag::typeData;
    // Fields, choices and gauges have their text to the left of the rectangle, while the other
    // kinds have it inside, as their width is made from it.
    const bool captioned = item.image.type != ItemType::Plain && !item.text.empty();
    item.rect = makeRect(item.placed ? placeOf(source) : Point{}, {width, controlHeight});
    // A caption of five characters starts six to the left, which leaves one blank. The old
    // extent.x2 is read before the new extent is assigned.
    item.extent = {item.rect.x1 - (captioned ? (countOf(item.text) + 1) * charWidth : 0),
                   item.rect.y1, item.rect.x2 + item.extent.x2, item.rect.y2};
    return item;
}

/// Keeps track of the room that the parts of a form take.
class Layout {
public:
    // Only the left edge is a fixed limit. On the right and at the bottom the form grows to keep a
    // margin beyond the area, and compileForm checks the final size.
    void claim(const Rect& area, const toml::node& source) {
        if (area.empty()) return;
        if (area.x1 < margin) refuse(source, "this sticks out on the left");
        for (const Rect& other : taken)
            if (!intersection(area, other).empty()) refuse(source, "this overlaps another part");
        taken.push_back(area);
        size = {std::max(size.width, area.x2 + margin), std::max(size.height, area.y2 + margin)};
    }

    void addButtonRow(std::vector<Item>& items) {
        // Starts one gap short, as a row has one gap fewer than it has buttons.
        int rowWidth = -buttonGap;
        for (const Item& item : items) rowWidth += item.placed ? 0 : item.rect.width() + buttonGap;
        // The height is taken before the first claim raises it, so all these buttons stand in one
        // row. A row wider than the form starts at the margin, and the claims then widen the form.
        Point at{std::max((size.width - rowWidth) / 2, margin), size.height};
        for (Item& item : items) {
            if (item.placed) continue;
            item.rect = item.rect.moved(at);
            claim(item.rect, *item.source);
            at.x = item.rect.x2 + buttonGap;
        }
    }

    Size size{0, top};

private:
    std::vector<Rect> taken;
};

std::string compileLabel(const toml::node& node, Layout& layout) {
    const toml::table& source = tableOf(node, {"text", "at"});
    const std::string text = textOf(source.get("text"));
    // Moves the text down by half of what a control is higher than a line, so that it lines up
    // with an item in the same row.
    const Point at = placeOf(source) + Point{0, (controlHeight - lineHeight) / 2};
    layout.claim(makeRect(at, {countOf(text) * charWidth, lineHeight}), node);
    return std::string(
               bytesOf(LabelImage{static_cast<int16_t>(at.x), static_cast<int16_t>(at.y)})) +
           counted(text);
}

} // namespace

std::string compileForm(const toml::table& table) {
    const toml::table& source =
        tableOf(table, {"title", "width", "default", "items", "labels", "rules"});
    const std::string title = textOf(source.get("title"));
    Layout layout;
    layout.size.width =
        std::max(source["width"].value_or(0), countOf(title)) * charWidth + 2 * margin;

    std::vector<Item> items;
    for (const toml::node& node : arrayOf(source.get("items"))) {
        items.push_back(compileItem(node));
        if (items.back().placed) layout.claim(items.back().extent, node);
    }
    std::string labels;
    for (const toml::node& node : arrayOf(source.get("labels")))
        labels += compileLabel(node, layout);
    layout.addButtonRow(items);
    if (layout.size.width > smallestScreen.width || layout.size.height > smallestScreen.height)
        refuse(source, "the form does not fit the smallest screen");

    const toml::array& rules = arrayOf(source.get("rules"));
    const FormImage image{.defaultItem = static_cast<int16_t>(source["default"].value_or(0)),
                          .rect = imageOf(makeRect({}, layout.size)),
                          .itemCount = static_cast<int16_t>(items.size()),
                          .labelCount = static_cast<int16_t>(arrayOf(source.get("labels")).size()),
                          .lineCount = static_cast<int16_t>(rules.size())};
    std::string file = std::string(bytesOf(FormHeader{})).append(bytesOf(image)) + counted(title);
    for (Item& item : items) {
        // Written only now, since addButtonRow has moved some of the rectangles after their items
        // were compiled.
        item.image.rect = imageOf(item.rect);
        file += std::string(bytesOf(item.image)) + counted(item.text) + block("") + item.typeData;
    }
    file += labels;
    // Rules claim no room. They need the final width, since they run from margin to margin.
    for (const toml::node& row : rules) {
        const int y = rowTop(row.value_or(0.0));
        file += bytesOf(imageOf({margin, y, layout.size.width - margin, y + 1}));
    }
    return file;
}

} // namespace vantry::tools
