#pragma once

#include <string_view>

namespace vantry {

bool load_com_config(std::string_view path);

/// Writes nothing unless the ports were loaded.
bool save_com_config(std::string_view path);

} // namespace vantry
