#include "platform/gui/resource_reader.h"

#include "platform/gui/resource_layout.h"
#include "platform/host/bytes.h"
#include "platform/host/files/file.h"

namespace vantry {
namespace {

using namespace resource;

constexpr int badMagic = 0x0421;
constexpr int badVersion = 0x0422;
constexpr int deepestMenu = 8;
constexpr uint16_t keptStyleBits = 0x000F;

int lastError = 0;
std::error_code lastCause;

struct Damaged {};

class Reader {
public:
    explicit Reader(std::string_view bytes) : rest(bytes) {}

    template <Record T>
    T take() {
        T record{};
        fillFrom(record, takeBytes(sizeof record));
        return record;
    }

    /// A length and that many bytes.
    std::string_view takeCounted() { return takeBytes(std::max<int>(take<int16_t>(), 0)); }

    std::string takeText(int longest = fileLimit) {
        const std::string_view bytes = takeCounted();
        if (countOf(bytes) > std::max(longest, 0) + 1) throw Damaged{};
        return std::string(bytes.substr(0, bytes.find('\0')));
    }

    std::vector<std::string> takeTexts(int count, int longest) {
        std::vector<std::string> texts;
        while (countOf(texts) < count) texts.push_back(takeText(longest));
        return texts;
    }

private:
    std::string_view takeBytes(size_t count) {
        if (count > rest.size()) throw Damaged{};
        const std::string_view bytes = rest.substr(0, count);
        rest.remove_prefix(count);
        return bytes;
    }

    std::string_view rest;
};

Rect rectOf(const RectImage& image) {
    return {image.x1, image.y1, image.x2, image.y2};
}

/// The part of an entry that forms and menus share.
FormItem readItem(Reader& in, const ItemImage& image) {
    FormItem item;
    item.flags = image.flags;
    item.look = image.styleBits & keptStyleBits;
    item.group = image.group;
    item.scheme = image.scheme;
    item.hotKey = static_cast<char>(image.hotKey);
    item.rect = rectOf(image.rect);
    item.text = in.takeText();
    in.takeCounted();
    return item;
}

void readTypeData(Reader& in, ItemType type, FormItem& item) {
    const std::string_view bytes = in.takeCounted();
    if (bytes.empty()) return;
    Reader data(bytes);
    if (type == ItemType::Field) {
        item.control = Control::Field;
        item.maxLength = data.take<FieldData>().maxLength;
        item.caption = item.text;
        item.unit = in.takeText();
        item.given = item.text = in.takeText(item.maxLength);
    } else if (type == ItemType::Choice) {
        const auto choice = data.take<ChoiceData>();
        item.control = Control::Choice;
        item.caption = item.text;
        if (choice.hasEntries != 0) item.entries = in.takeTexts(choice.count, choice.longest);
        if (choice.selected > 0 && choice.selected < countOf(item.entries))
            item.selected = choice.selected;
    } else if (type == ItemType::List) {
        const auto list = data.take<ListData>();
        item.control = Control::List;
        item.entries = in.takeTexts(list.count, list.longest);
    }
}

FormItem readFormItem(Reader& in) {
    const auto image = in.take<ItemImage>();
    FormItem item = readItem(in, image);
    if (image.type == ItemType::ScrollBar) {
        item.control = image.style == gaugeStyle ? Control::Gauge : Control::ScrollBar;
        item.caption = item.text;
    } else if (item.has(flag::checkItem)) {
        item.control = item.group == 0 ? Control::CheckBox : Control::Radio;
    } else if (item.has(flag::button)) {
        item.control = Control::Button;
    }
    if (item.has(flag::typeData)) readTypeData(in, image.type, item);
    return item;
}

std::unique_ptr<FormRecord> readHead(Reader& in, const FormImage& image) {
    auto form = std::make_unique<FormRecord>();
    form->options = image.options;
    form->defaultItem = image.defaultItem;
    form->size = rectOf(image.rect).size();
    form->title = in.takeText();
    return form;
}

std::unique_ptr<FormRecord> readForm(Reader& in) {
    const auto image = in.take<FormImage>();
    auto form = readHead(in, image);
    for (int i = 0; i < image.itemCount; ++i) form->items.push_back(readFormItem(in));
    for (int i = 0; i < image.labelCount; ++i) {
        const auto label = in.take<LabelImage>();
        form->labels.push_back({{label.x, label.y}, in.takeText()});
    }
    for (int i = 0; i < image.lineCount; ++i) form->lines.push_back(rectOf(in.take<RectImage>()));
    return form;
}

uint16_t flagsOfMenuEntry(uint8_t menuFlags) {
    uint16_t flags = 0;
    for (size_t bit = 0; bit < menuFlagBits.size(); ++bit)
        if (menuFlags >> bit & 1) flags |= menuFlagBits[bit];
    return flags;
}

std::unique_ptr<FormRecord> readMenuBlock(Reader& in, int depth) {
    if (depth > deepestMenu) throw Damaged{};
    const auto image = in.take<FormImage>();
    auto menu = readHead(in, image);
    std::vector<ItemImage> entries;
    for (int i = 0; i < image.itemCount; ++i)
        menu->items.push_back(readItem(in, entries.emplace_back(in.take<ItemImage>())));
    if (image.kind == menuBlockKind && image.itemCount > 0 && image.itemCount != fullMenuBlock)
        menu->items.pop_back();

    for (int i = 0; i < countOf(menu->items); ++i) {
        FormItem& item = menu->items[i];
        if (item.has(flag::submenu)) item.submenu = readMenuBlock(in, depth + 1);
        item.flags = flagsOfMenuEntry(entries[i].menuFlags);
    }
    return menu;
}

template <class Header, class ReadBody>
std::unique_ptr<FormRecord> readResource(std::string_view path, ReadBody readBody) {
    const auto file = host::readFile(path, fileLimit, lastCause);
    if (!file || file->size() >= fileLimit) return nullptr;
    try {
        Reader in(*file);
        const auto header = in.take<Header>();
        if (header.magic == Header{}.magic && header.version == version) return readBody(in);
        lastError = header.magic == Header{}.magic ? badVersion : badMagic;
        return nullptr;
    } catch (const Damaged&) {
        return nullptr;
    }
}

} // namespace

std::unique_ptr<FormRecord> readFormFile(std::string_view path) {
    return readResource<FormHeader>(path, readForm);
}

std::unique_ptr<FormRecord> readMenuFile(std::string_view path) {
    return readResource<MenuHeader>(path, [](Reader& in) { return readMenuBlock(in, 0); });
}

int resourceError() {
    return lastError;
}

std::error_code resourceCause() {
    return lastCause;
}

} // namespace vantry
