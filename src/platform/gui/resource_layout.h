#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The fixed parts of the form files (".frf") and the menu files (".mrf"). A pointer in them is
// four bytes that are never followed.
namespace vantry::resource {

constexpr size_t fileLimit = 65536;
constexpr uint16_t version = 2;

struct [[gnu::packed]] FormHeader {
    std::array<char, 4> magic{'I', 'S', 'S', 'I'};
    uint16_t version = resource::version;
    char unread[22]{};
};
static_assert(sizeof(FormHeader) == 28);

struct [[gnu::packed]] MenuHeader {
    std::array<char, 4> magic{'A', 'H', 'S', 'I'};
    uint16_t version = resource::version;
    char unread[44]{};
};
static_assert(sizeof(MenuHeader) == 50);

struct [[gnu::packed]] RectImage {
    int16_t x1, y1, x2, y2;
};

/// A menu block of this kind stores one entry more than it keeps, unless it stores fifteen.
constexpr int16_t menuBlockKind = 6;
constexpr int fullMenuBlock = 15;

struct [[gnu::packed]] FormImage {
    char unused[8];
    int16_t kind;
    uint16_t options;
    int16_t defaultItem;
    uint32_t title;
    RectImage rect;
    int16_t itemCount;
    uint32_t items;
    int16_t labelCount;
    uint32_t labels;
    int16_t lineCount;
    uint32_t lines;
};
static_assert(sizeof(FormImage) == 44 && offsetof(FormImage, rect) == 18 &&
              offsetof(FormImage, labelCount) == 32 && offsetof(FormImage, lineCount) == 38);

enum class ItemType : uint8_t { Plain = 0, Field = 2, Choice = 11, List = 12, ScrollBar = 14 };

/// The style of a scroll bar that is a gauge.
constexpr uint8_t gaugeStyle = 62;

/// For each bit of a menu entry's flag byte, the bit of the flag word that it stands for.
constexpr std::array<uint16_t, 8> menuFlagBits{0x0001, 0x0002, 0x0004, 0x0008,
                                               0x0020, 0x0040, 0x0800, 0x1000};

struct [[gnu::packed]] ItemImage {
    int16_t group;
    uint8_t style;
    ItemType type;
    uint8_t unused;
    uint8_t menuFlags;
    int32_t rowData;
    int16_t scheme;
    uint16_t flags;
    uint16_t styleBits;
    int16_t hotKey;
    int16_t hotKeyKind;
    uint32_t text;
    uint32_t typeData;
    uint32_t spare;
    RectImage rect;
    uint32_t callback;
};
static_assert(sizeof(ItemImage) == 44 && offsetof(ItemImage, flags) == 12 &&
              offsetof(ItemImage, hotKey) == 16 && offsetof(ItemImage, rect) == 32);

/// Followed by two counted texts: the unit, and the field's first contents.
struct [[gnu::packed]] FieldData {
    int16_t maxLength;
    char unused[18];
};

struct [[gnu::packed]] ChoiceData {
    uint32_t hasEntries;
    char unused[24];
    int16_t count;
    int16_t selected;
    int16_t longest;
};
static_assert(sizeof(ChoiceData) == 34 && offsetof(ChoiceData, count) == 28);

struct [[gnu::packed]] ListData {
    uint32_t entries;
    int16_t count;
    int16_t longest;
};

struct [[gnu::packed]] LabelImage {
    int16_t x, y;
    uint32_t text;
};
static_assert(sizeof(LabelImage) == 8 && sizeof(RectImage) == 8);

} // namespace vantry::resource
