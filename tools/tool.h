#pragma once

#include "platform/host/files/save.h"
#include "platform/host/files/walk.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

// What the tools share. They report every failure by throwing.
namespace vantry::tools {

/// What a file holds, found as the programs find it: never through another user's link in a
/// shared folder. Anything else at the path, such as a FIFO, which would keep the tool waiting for
/// ever, is refused at once.
inline std::string readWhole(const std::filesystem::path& path) {
    std::error_code why;
    auto bytes = host::readHostFile(path, why);
    if (!bytes) throw std::runtime_error("can't read " + path.string() + ": " + why.message());
    return std::move(*bytes);
}

/// As the programs save a file: through a link that may be followed, keeping the file's
/// permissions, whole or not at all.
inline void writeWhole(const std::filesystem::path& path, std::string_view bytes) {
    if (const host::SaveResult saved = host::saveHostFile(path, bytes);
        saved != host::SaveResult::Saved)
        throw std::runtime_error("can't write " + path.string() + ": " + saved.error.message());
}

/// Runs a tool's body on its arguments and answers the exit code.
inline int runTool(int argc, char* argv[], void (*body)(const std::vector<std::string>&)) {
    try {
        body({argv + 1, argv + argc});
        return 0;
    } catch (const std::exception& error) {
        std::cerr << std::filesystem::path(argv[0]).filename().string() << ": " << error.what()
                  << '\n';
        return 1;
    }
}

} // namespace vantry::tools
