#pragma once

#include "platform/host/descriptor.h"

#include <memory>
#include <optional>
#include <system_error>

namespace vantry::host {

/// What a failed write meets that the system's own error numbers cannot say.
enum class FileError {
    /// A link that another user left in a folder that others may write. Linux follows such a link
    /// in a sticky folder only when it is the user's own or the folder owner's, so that nobody can
    /// lead another user's save into a file of theirs; every write here holds to the same rule, in
    /// any folder that its group or the world may write, and never follows the link.
    ForeignLink = 1,
};

std::error_code make_error_code(FileError error);

/// Opens a file for writing as open(2) does, but follows the links at the end of the path only as
/// far as `FileError::ForeignLink` allows, and at most as many as Linux follows. `why` tells why
/// nothing was opened.
Descriptor openForWriting(const std::filesystem::path& path, int flags, std::error_code& why,
                          unsigned mode = 0666);

/// An open file on one of the drives.
class File {
public:
    enum class Mode { Read, Append, Create };

    static std::optional<File> open(std::string_view path, Mode mode);
    /// The same, saying why a file could not be opened for writing.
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

/// What became of a save, and why it failed.
struct SaveResult {
    enum Outcome { Saved, CannotOpen, WriteFailed };

    Outcome outcome = Saved;
    std::error_code error;

    bool operator==(Outcome other) const { return outcome == other; }
};

/// Replaces a file so that a crash, a kill or a full disk leaves the old one or the new one, whole,
/// and nothing else. A link is followed to the file that it leads to, where `openForWriting` would
/// follow it, and the new file keeps the old one's permissions, owner and group. A file that may
/// not be opened for writing is left as it is, and so is a link that may not be followed, a link
/// into a folder that is not there, or a loop of links: the save cannot open them. Given `keptAs`,
/// the file replaced stays beside its successor, named as it was with `keptAs` after it.
SaveResult saveFile(std::string_view path, std::string_view bytes, std::string_view keptAs = {});

/// The same for a path of this computer rather than of a drive.
SaveResult saveHostFile(const std::filesystem::path& path, std::string_view bytes,
                        std::string_view keptAs = {});

/// Puts a new file of the bytes in place of whatever stands at a name of this computer, as the
/// programs' own files are renewed: a link there is replaced, never followed, and so is a file that
/// this user may not write in a folder that the user may. It is whole or not there at all.
SaveResult renewHostFile(const std::filesystem::path& path, std::string_view bytes);

void removeFile(std::string_view path);

/// The template with each closing "X" replaced so that no such file exists yet.
std::optional<std::string> temporaryName(std::string_view nameTemplate);

} // namespace vantry::host

template <>
struct std::is_error_code_enum<vantry::host::FileError> : std::true_type {};
