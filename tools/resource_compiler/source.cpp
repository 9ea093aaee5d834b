/*
 * Reads TOML nodes with checks that refuse what doesn't fit, and packs texts and bytes behind
 * their lengths for both compilers.
 */
#include "resource_compiler/source.h"

#include "platform/host/bytes.h"

namespace vantry::tools {

void refuse(const toml::node& where, const std::string& reason) {
    throw toml::parse_error(reason.c_str(), where.source());
}

const toml::table& tableOf(const toml::node& node, std::initializer_list<std::string_view> keys) {
    if (!node.is_table()) refuse(node, "expected a table");
    for (const auto& [key, value] : *node.as_table())
        if (std::ranges::count(keys, key.str()) == 0)
            refuse(value, "unknown key " + std::string(key.str()));
    return *node.as_table();
}

std::string textOf(const toml::node* node) {
    if (!node) return "";
    const auto text = node->is_string() ? fromUtf8(node->as_string()->get()) : std::nullopt;
    if (!text) refuse(*node, "expected a text in code page 437");
    return *text;
}

const toml::array& arrayOf(const toml::node* node) {
    // Static, since the caller gets a reference to it.
    static const toml::array none;
    if (node && !node->is_array()) refuse(*node, "expected an array");
    return node ? *node->as_array() : none;
}

Caption::Caption(std::string marked) : text(std::move(marked)) {
    const size_t mark = text.find('&');
    if (mark == std::string::npos) return;
    // With the mark gone, its place holds the character after it: "Save &As" becomes "Save As"
    // with 'A' as its hot key.
    text.erase(mark, 1);
    hotKey = text[mark];
}

std::string counted(std::string_view text) {
    // The length includes the terminator, so "OK" has length 3. An empty text has length 0 and no
    // terminator.
    return block(text.empty() ? "" : std::string(text) + '\0');
}

std::string block(std::string_view bytes) {
    return std::string(bytesOf(static_cast<int16_t>(bytes.size()))).append(bytes);
}

} // namespace vantry::tools
