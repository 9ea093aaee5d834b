#pragma once

#include "platform/host/files/file.h"

namespace vantry {

/// A file that only grows, and only by whole entries. Whatever a crash left unfinished at its end
/// is put right when it is opened.
class LogFile {
public:
    /// A log of text lines.
    LogFile() = default;
    /// A log of records of one size.
    explicit LogFile(int64_t sizeOfRecord) : recordSize(sizeOfRecord) {}

    bool open(std::string_view name);
    void close();
    bool isOpen() const { return !path.empty(); }

    /// Why the file could not be opened, the last time that it could not.
    const std::error_code& failure() const { return whyNotOpen; }

    /// The first of a run of failures is reported in the scroll window. The next entry opens the
    /// file afresh, so logging goes on by itself when the disk has room, or is back.
    bool write(std::string_view entry);

private:
    bool attach();

    int64_t recordSize = 0;
    std::string path;
    std::optional<host::File> file;
    std::error_code whyNotOpen;
    bool failing = false;
};

} // namespace vantry
