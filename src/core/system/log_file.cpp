/*
 * Appends entries to a log, mending its end on each opening and reopening it after a failed write.
 */
#include "core/system/log_file.h"

#include "core/system/messages.h"

namespace vantry {

bool LogFile::open(std::string_view name) {
    path = name;
    failing = false;
    if (!attach()) close();
    return isOpen();
}

void LogFile::close() {
    file.reset();
    path.clear();
}

bool LogFile::attach() {
    file = host::File::open(path, host::File::Mode::Append, whyNotOpen);
    if (!file) return false;
    const int64_t size = file->size();
    // With 472-byte records, a file of 1000 bytes is cut to 944, so new records stay aligned.
    if (recordSize > 0 && size % recordSize != 0) file->cutTo(size - size % recordSize);
    if (recordSize == 0 && size > 0 && file->read(size - 1, 1) != "\n" && !file->append("\r\n"))
        file.reset();
    return true;
}

bool LogFile::write(std::string_view entry) {
    if (!file) attach();
    const bool written = file && file->append(recordSize > 0 ? entry : withCrLf(entry));
    // Dropping the file makes the next write go through attach, which deals with any piece left
    // behind.
    if (!written) file.reset();
    if (!written && !failing) printToScrollWindow("Can't write " + path + '\n');
    failing = !written;
    return written;
}

} // namespace vantry
