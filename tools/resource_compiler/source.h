#pragma once

#include "platform/host/text.h"

#include <toml++/toml.h>

// What the sources of forms and menus have in common.
namespace vantry::tools {

[[noreturn]] void refuse(const toml::node& where, const std::string& reason);

/// The node as a table with none but these keys.
const toml::table& tableOf(const toml::node& node, std::initializer_list<std::string_view> keys);

/// In the programs' code page; empty for a key that is not there.
std::string textOf(const toml::node* node);

/// Empty for a key that is not there.
const toml::array& arrayOf(const toml::node* node);

/// A text in which "&" marks the hot key.
struct Caption {
    explicit Caption(std::string marked);

    std::string text;
    char hotKey = 0;
};

/// A text as the files hold it: its length, then its bytes with their terminator.
std::string counted(std::string_view text);

/// Any bytes behind their length.
std::string block(std::string_view bytes);

} // namespace vantry::tools
