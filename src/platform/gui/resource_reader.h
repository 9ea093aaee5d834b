#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// Null for a file that is missing, too large, of another kind or version, or damaged.
std::unique_ptr<FormRecord> readFormFile(std::string_view path);
std::unique_ptr<FormRecord> readMenuFile(std::string_view path);

/// The code of the last file refused for its magic (0x0421) or its version (0x0422); 0 if none was.
int resourceError();

/// Why the last form or menu file that could not be read could not be opened.
std::error_code resourceCause();

} // namespace vantry
