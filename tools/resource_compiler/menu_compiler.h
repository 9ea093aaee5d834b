#pragma once

#include "resource_compiler/source.h"

namespace vantry::tools {

/// The bytes of a ".mrf" file. The GUI kit lays menus out itself, so they hold no rectangles.
std::string compileMenu(const toml::table& source);

} // namespace vantry::tools
