#pragma once

#include "resource_compiler/source.h"

namespace vantry::tools {

/// The bytes of a ".frf" file. A form that would not fit the smallest screen, or whose parts
/// overlap, is refused.
std::string compileForm(const toml::table& source);

} // namespace vantry::tools
