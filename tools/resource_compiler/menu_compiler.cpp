/*
 * Compiles the entries of a menu into one block, followed by the blocks of its submenus in the
 * order of the entries that open them. Submenus may nest, and each one's own submenus come
 * straight after its block.
 */
#include "resource_compiler/menu_compiler.h"

#include "platform/gui/forms/form.h"
#include "platform/gui/resource_layout.h"
#include "platform/host/bytes.h"

namespace vantry::tools {
namespace {

using namespace resource;

std::string entryBytes(const Caption& caption, uint16_t flags) {
    ItemImage image{.flags = flags, .hotKey = caption.hotKey, .hotKeyKind = 8};
    // Bit n of menuFlags stands for the flag at place n in menuFlagBits.
    for (size_t bit = 0; bit < menuFlagBits.size(); ++bit)
        if (flags & menuFlagBits[bit]) image.menuFlags |= 1 << bit;
    return std::string(bytesOf(image)) + counted(caption.text) + block("");
}

std::string menuBlock(const toml::array& entries, int depth) {
    std::string items;
    std::string submenus;
    std::string hotKeys;
    for (const toml::node& entry : entries) {
        const toml::table* parent =
            entry.is_string() ? nullptr : &tableOf(entry, {"text", "entries"});
        const Caption caption(textOf(parent ? parent->get("text") : &entry));
        // Compared in upper case, so "&Save" and "&sort" clash. The same key may come back in
        // another submenu.
        if (contains(hotKeys, upperCase(caption.hotKey))) refuse(entry, "this hot key is taken");
        hotKeys += upperCase(caption.hotKey);

        uint16_t flags = flag::active | flag::highlighted;
        if (parent && parent->contains("entries")) {
            flags |= depth == 0 ? flag::submenu : flag::submenu | flag::cascade;
            submenus += menuBlock(arrayOf(parent->get("entries")), depth + 1);
        }
        items += entryBytes(caption, flags);
    }
    // Counts the closing entry that is added below.
    if (countOf(entries) + 1 == fullMenuBlock)
        refuse(entries, "a menu cannot have fourteen entries");
    const FormImage image{.kind = menuBlockKind,
                          .itemCount = static_cast<int16_t>(entries.size() + 1)};
    // The empty entry without flags closes the block and is part of itemCount.
    return std::string(bytesOf(image)) + counted("") + items + entryBytes(Caption(""), 0) +
           submenus;
}

} // namespace

std::string compileMenu(const toml::table& source) {
    return std::string(bytesOf(MenuHeader{})) +
           menuBlock(arrayOf(tableOf(source, {"menu"}).get("menu")), 0);
}

} // namespace vantry::tools
