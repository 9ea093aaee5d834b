#pragma once

#include "platform/host/descriptor.h"

#include <memory>
#include <optional>

namespace vantry::host {

/// An open file on one of the drives.
class File {
public:
    enum class Mode { Read, Append, Create };

    static std::optional<File> open(std::string_view path, Mode mode);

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

enum class SaveResult { Saved, CannotOpen, WriteFailed };

/// Replaces a file so that a crash or a full disk leaves the old one or the new one, whole. A link
/// is followed to the file that it leads to, and the new file keeps the old one's permissions,
/// owner and group. A file that may not be opened for writing is left as it is, and so is a link
/// into a folder that is not there, or a loop of links: the save cannot open them. Given `keptAs`,
/// the file replaced stays beside its successor, named as it was with `keptAs` after it.
SaveResult saveFile(std::string_view path, std::string_view bytes, std::string_view keptAs = {});

/// The same for a path of this computer rather than of a drive.
SaveResult saveHostFile(const std::filesystem::path& path, std::string_view bytes,
                        std::string_view keptAs = {});

void removeFile(std::string_view path);

/// The template with each closing "X" replaced so that no such file exists yet.
std::optional<std::string> temporaryName(std::string_view nameTemplate);

} // namespace vantry::host
