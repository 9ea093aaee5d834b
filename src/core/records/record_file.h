#pragma once

#include "core/status.h"
#include "platform/host/bytes.h"
#include "platform/host/files/file.h"
#include "platform/host/files/save.h"

namespace vantry {

/// Says so on the text screen, with the reason where there is more to it than a missing file.
void reportCannotOpen(std::string_view path, const std::error_code& why);

/// The same for a file whose absence is no fault, such as a plan not made yet, but only where it
/// is there and could not be opened all the same.
void reportIfRefused(std::string_view path, const std::error_code& why);

/// Why a file could not be written, in words that follow a colon: "is the disk full?" where there
/// was no room, that the file or its folder, by name, may not be written, that it is another
/// user's link, or the system's own words.
std::string whyNotWritten(const host::SaveResult& failed);

/// The reason to add to a message that a file could not be opened, after a colon: the system's own
/// words, such as "Permission denied", or that it is another user's link. A file that is simply
/// not there gets none, since the message says all that there is to say of it.
std::string reasonNote(const std::error_code& why);

std::optional<std::string> readOrReport(std::string_view path, size_t most);

constexpr std::string_view fwriteFailed = "\nfwrite failed";
constexpr std::string_view freadFailed = "\nfread failed";

/// What became of a save; true when the file is as it should be.
struct SaveOutcome {
    host::SaveResult result;

    operator bool() const { return result == host::SaveResult::Saved; }
};

SaveOutcome saveOrReport(std::string_view path, std::string_view bytes,
                         std::string_view writeFailed = fwriteFailed);

/// Reads a file of any length one record after the other.
class RecordReader {
public:
    explicit RecordReader(std::string_view path)
        : file(host::File::open(path, host::File::Mode::Read, cause)) {}

    bool isOpen() const { return file.has_value(); }

    /// Why the file could not be opened.
    std::error_code failure() const { return cause; }

    /// Whether a short read was the file's end rather than an error.
    bool atEnd() const { return ended; }

    /// Whether the file ended where a record ended, with no piece of one left over.
    bool endedWhole() const { return ended && buffer.empty(); }

    /// NoFile, ShortRead for a record that is not whole, and EndOfFile from then on.
    template <Record T>
    Status readRecord(T& record) {
        const Status result = fetch(sizeof record);
        if (result != status::Ok) return result;
        fillFrom(record, std::string_view(buffer).substr(used));
        used += sizeof record;
        return status::Ok;
    }

    void rewind();

private:
    Status fetch(size_t size);

    std::error_code cause; // before the file, which is opened with it
    std::optional<host::File> file;
    std::string buffer;
    int64_t bufferStart = 0;
    size_t used = 0;
    bool ended = false;
};

/// A file that is loaded once and written back later. It sees to it that nothing unread is lost: a
/// file that this run never tried to load is left alone, and so is one that it could not read,
/// unless there is new work to save. Then the unreadable one is kept with ".bad" after its name,
/// once the new one is written.
class DataFile {
public:
    /// CannotOpen or ShortRead; after a short read, the whole pieces that were there stay.
    template <Record T>
    Status load(std::string_view path, T& record, size_t pieceSize = sizeof(T)) {
        const auto bytes = host::readFile(path, sizeof record, cause);
        if (bytes) fillFrom(record, bytes->substr(0, bytes->size() / pieceSize * pieceSize));
        const bool whole = bytes && bytes->size() == sizeof record;
        noteLoad(path, whole, bytesOf(record));
        return whole ? status::Ok : bytes ? status::ShortRead : status::CannotOpen;
    }

    /// For callers that read the file themselves; `contents` is what they hold afterwards.
    void noteLoad(std::string_view path, bool succeeded, std::string_view contents);

    /// Why the last load could not open the file.
    std::error_code failure() const { return cause; }

    SaveOutcome save(std::string_view path, std::string_view bytes,
                     std::string_view writeFailed = fwriteFailed);

private:
    bool tried = false;
    std::error_code cause;
    std::optional<std::string> standIn; ///< what the program holds in place of an unreadable file
};

} // namespace vantry
