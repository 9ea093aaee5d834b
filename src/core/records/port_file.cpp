/*
 * Moves the whole port table between farData and its file, and remembers whether the last load
 * succeeded.
 */
#include "core/records/port_file.h"

#include "core/records/far_data.h"
#include "core/records/record_file.h"
#include "platform/host/process.h"

namespace vantry {
namespace {
bool loaded = false;
}

bool load_com_config(std::string_view path) {
    std::error_code why;
    const auto bytes = host::readFile(path, sizeof farData.com, why);
    // Ten records of 312 bytes make 3120; with fewer, the table in memory stays as it was.
    loaded = bytes && bytes->size() == sizeof farData.com;
    if (loaded)
        fillFrom(farData.com, *bytes);
    else
        print(bytes ? freadFailed
                    : "\nCan't open config file " + std::string(path) + reasonNote(why));
    return loaded;
}

// With nothing loaded the result is still true.
bool save_com_config(std::string_view path) {
    return !loaded || saveOrReport(path, bytesOf(farData.com));
}

} // namespace vantry
