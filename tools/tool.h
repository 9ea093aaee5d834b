#pragma once

#include "platform/host/descriptor.h"
#include "platform/host/files/save.h"

#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// What the tools share. They report every failure by throwing.
namespace vantry::tools {

/// What stands at a path that is no file, such as "a FIFO"; nothing for a file, or where nothing
/// is.
inline std::string kindOf(std::filesystem::file_type type) {
    using enum std::filesystem::file_type;
    switch (type) {
    case none:
    case not_found:
    case regular: return "";
    case directory: return "a folder";
    case fifo: return "a FIFO";
    case block:
    case character: return "a device";
    case socket: return "a socket";
    default: return "an entry of another kind";
    }
}

/// What a file holds. Anything else at the path, such as a FIFO, which would keep the tool waiting
/// for ever, is refused at once.
inline std::string readWhole(const std::filesystem::path& path) {
    std::error_code ignored;
    if (const std::string kind = kindOf(std::filesystem::status(path, ignored).type());
        !kind.empty())
        throw std::runtime_error("can't read " + path.string() + ": it is " + kind +
                                 ", not a file");
    // Opened without waiting, so that a FIFO put there meanwhile is refused too.
    const host::Descriptor file(path, O_RDONLY);
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw std::runtime_error("can't read " + path.string());
    std::string bytes;
    std::string block(65536, '\0');
    for (ssize_t count = 0; (count = ::read(file.get(), block.data(), block.size())) != 0;) {
        if (count < 0) throw std::runtime_error("can't read " + path.string());
        bytes.append(block, 0, count);
    }
    return bytes;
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
