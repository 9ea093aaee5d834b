/*
 * Shared reading and saving of record files, with failures reported on the text screen. The free
 * functions handle a whole file in one call, while RecordReader goes through a long one in blocks.
 * DataFile remembers how its load went, and its save depends on that.
 */
#include "core/records/record_file.h"

#include "platform/host/files/drives.h"
#include "platform/host/process.h"

namespace vantry {
namespace {

/// A file that could not be opened although it is there, or that is another user's link.
bool isRefusal(const std::error_code& why) {
    return why && why != std::errc::no_such_file_or_directory;
}

} // namespace

void reportCannotOpen(std::string_view path, const std::error_code& why) {
    print("\nCan't open file " + std::string(path) + reasonNote(why));
}

void reportIfRefused(std::string_view path, const std::error_code& why) {
    if (isRefusal(why)) reportCannotOpen(path, why);
}

std::string whyNotWritten(const host::SaveResult& failed) {
    using enum std::errc;
    const std::error_code& why = failed.error;
    // A file held back by its size limit has no room either, as far as the operator can tell.
    if (why == no_space_on_device || why == file_too_large ||
        why == std::error_condition(EDQUOT, std::generic_category()))
        return "is the disk full?";
    // An empty folder name means that the file itself was refused; otherwise the message names the
    // folder.
    if (why == permission_denied || why == operation_not_permitted || why == read_only_file_system)
        return failed.folder.empty()
                   ? "the file may not be written."
                   : "the folder " + failed.folder.string() + " may not be written.";
    return why.message() + '.';
}

std::string reasonNote(const std::error_code& why) {
    return isRefusal(why) ? ": " + why.message() : "";
}

std::optional<std::string> readOrReport(std::string_view path, size_t most) {
    std::error_code why;
    auto bytes = host::readFile(path, most, why);
    if (!bytes) reportCannotOpen(path, why);
    return bytes;
}

namespace {

SaveOutcome reported(const host::SaveResult& result, std::string_view path,
                     std::string_view writeFailed) {
    if (result == host::SaveResult::CannotOpen) reportCannotOpen(path, result.error);
    if (result == host::SaveResult::WriteFailed) print(writeFailed);
    return {result};
}

} // namespace

SaveOutcome saveOrReport(std::string_view path, std::string_view bytes,
                         std::string_view writeFailed) {
    return reported(host::saveFile(path, bytes), path, writeFailed);
}

// Makes sure that a whole record lies in the buffer from `used` on, reading up to 128 records at
// once. A clean end of file also gives ShortRead the first time, with an empty buffer, and
// EndOfFile afterwards; callers tell the cases apart with atEnd and endedWhole.
Status RecordReader::fetch(size_t size) {
    constexpr size_t recordsAtOnce = 128;
    if (!file) return status::NoFile;
    if (ended) return status::EndOfFile;
    if (buffer.size() - used >= size) return status::Ok;

    // The next block starts right after the last record handed out, so an unused piece in the
    // buffer is read again. With 100-byte records, a full block moves the start from 0 to 12800.
    bufferStart += static_cast<int64_t>(std::exchange(used, 0));
    auto bytes = file->read(bufferStart, size * recordsAtOnce);
    // A failed read leaves `ended` false, so the next call tries the same place again.
    ended = bytes && bytes->size() < size;
    buffer = std::move(bytes).value_or("");
    return buffer.size() < size ? status::ShortRead : status::Ok;
}

void RecordReader::rewind() {
    buffer.clear();
    bufferStart = 0;
    used = 0;
    ended = false;
}

// Keeps a copy of what the program holds only when the file exists but could not be loaded. A
// missing file leaves standIn empty, so a later save has nothing to set aside.
void DataFile::noteLoad(std::string_view path, bool succeeded, std::string_view contents) {
    tried = true;
    standIn.reset();
    if (!succeeded && host::exists(path)) standIn = contents;
}

SaveOutcome DataFile::save(std::string_view path, std::string_view bytes,
                           std::string_view writeFailed) {
    if (!tried || standIn == bytes) return {};
    // Until its successor is written, the unreadable file stays where the next start reads it.
    SaveOutcome saved =
        reported(host::saveFile(path, bytes, standIn ? ".bad" : ""), path, writeFailed);
    // After a failed save standIn stays, so the next attempt still asks for the ".bad" copy.
    if (saved) standIn.reset();
    return saved;
}

} // namespace vantry
