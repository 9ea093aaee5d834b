#pragma once

#include "dialogs/file_search.h"

namespace vantry {

enum class FileMode {
    Open,     ///< must exist; a pattern is listed first
    Write,    ///< an existing file needs the operator's consent
    AnyName,  ///< nothing is checked
    Existing, ///< must exist; no lists
};

/// Lets the operator name a file, starting from a proposed path. Answers its full path, which is
/// never longer than `longest`.
std::optional<std::string> selectFile(std::string_view proposed, std::string_view title,
                                      FileMode mode, size_t longest = longestPath);

} // namespace vantry
