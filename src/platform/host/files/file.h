#pragma once

#include "platform/host/files/walk.h"

#include <memory>
#include <optional>
#include <system_error>

namespace vantry::host {

/// An open file on one of the drives.
class File {
public:
    enum class Mode { Read, Append, Create };

    /// The file is reached as `placeOf` leads; one to read must be a file.
    static std::optional<File> open(std::string_view path, Mode mode);
    /// The same, saying why the file could not be opened.
    static std::optional<File> open(std::string_view path, Mode mode, std::error_code& why);

    File(File&&) = default;
    File& operator=(File&&) = default;
    /// Waits until all that was appended is on the disk, so that the disk may be taken out.
    ~File();

    int64_t size() const;

    /// Fewer bytes than asked for only at the end of the file; nothing after a read error.
    std::optional<std::string> read(int64_t offset, size_t count) const;

    /// Adds all of the bytes or none. They reach the disk within a second, without the caller
    /// waiting for it.
    bool append(std::string_view bytes);

    /// Cuts the file back. If that fails, nothing is appended until it has worked.
    void cutTo(int64_t length);

private:
    explicit File(Descriptor opened);
    bool finishCut();

    std::shared_ptr<Descriptor> descriptor;
    std::optional<int64_t> pendingCut;
    bool written = false;
};

/// The start of a file, at most so many bytes; nothing when it cannot be opened or read.
std::optional<std::string> readFile(std::string_view path, size_t most);
/// The same, saying why the file could not be opened.
std::optional<std::string> readFile(std::string_view path, size_t most, std::error_code& why);

void removeFile(std::string_view path);

} // namespace vantry::host
