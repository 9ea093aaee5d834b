#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

// Whole files put in place of others, so that the name holds the old file or the new one at every
// moment, whatever stops the save.
namespace vantry::host {

/// What became of a save, and why it failed.
struct SaveResult {
    enum Outcome { Saved, CannotOpen, WriteFailed };

    Outcome outcome = Saved;
    std::error_code error;
    /// The folder that refused to hold the new file, where the error is its own.
    std::filesystem::path folder;

    bool operator==(Outcome other) const { return outcome == other; }
};

/// Replaces a file so that a crash, a kill or a full disk leaves the old one or the new one, whole.
/// The path is followed as `placeOf` follows it, and the new file keeps the old one's
/// permissions, owner and group. A file that may not be opened for writing is left as it is, and
/// so is a link that may not be followed, a link into a folder that is not there, or a loop of
/// links: the save cannot open them. Given `keptAs`, the file replaced stays beside its successor,
/// named as it was with `keptAs` after it.
SaveResult saveFile(std::string_view path, std::string_view bytes, std::string_view keptAs = {});

/// The same for a path of this computer rather than of a drive.
SaveResult saveHostFile(const std::filesystem::path& path, std::string_view bytes,
                        std::string_view keptAs = {});

/// Puts a new file of the bytes in place of whatever stands at a name of this computer, as the
/// programs' own files are renewed: a link there is replaced, never followed, and so is a file that
/// this user may not write in a folder that the user may. The folders of the path are followed as
/// for any write. The file is whole or not there at all.
SaveResult renewHostFile(const std::filesystem::path& path, std::string_view bytes);

/// The template with each closing "X" replaced so that no such file exists yet.
std::optional<std::string> temporaryName(std::string_view nameTemplate);

} // namespace vantry::host
