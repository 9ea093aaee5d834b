#pragma once

#include "platform/host/descriptor.h"

#include <optional>
#include <system_error>

// How a path is followed for writing: one name at a time, from a folder that is held open, so that
// each link is checked and read as one entry, and nothing on the way can be put in its place
// between the check and the use. Reading follows any link, as the kernel does.
namespace vantry::host {

/// What a failed write meets that the system's own error numbers cannot say.
enum class FileError {
    /// A link that another user left in a folder that others may write. Linux follows such a link
    /// in a sticky folder only when it is the user's own or the folder owner's, so that nobody can
    /// lead another user's save into a file of theirs; every write here holds to the same rule, in
    /// any folder that its group or the world may write, at every name of its path.
    ForeignLink = 1,
};

std::error_code make_error_code(FileError error);

/// A name in a folder that is held open: where a path leads for writing.
struct Place {
    Descriptor folder;
    std::string name;
    /// The name is a link of /proc, such as a descriptor's in /proc/self/fd, which the kernel makes
    /// for what the program already holds and follows by itself.
    bool kernelLink = false;

    /// Opens the name as openat(2) does, never through a link but a kernel link.
    Descriptor open(int flags, std::error_code& why, unsigned mode = 0666) const;

    /// A new name is lost in a power cut until its folder is synced too.
    void syncFolder() const;
};

/// Where a path leads for writing. Every link on the way, a folder's as well as the file's, is
/// followed only as far as `FileError::ForeignLink` allows, and no more of them than Linux follows
/// in one path. The name of the place is no link but a kernel link, or is not there yet.
std::optional<Place> placeForWriting(const std::filesystem::path& path, std::error_code& why);

/// The same for the folders of the path, leaving its last name as it stands, link or not.
std::optional<Place> placeOfEntry(const std::filesystem::path& path, std::error_code& why);

/// The folder that a path leads to by the same rule, held open; the folders that are missing are
/// made on the way.
Descriptor makeFolderForWriting(const std::filesystem::path& path, std::error_code& why);

/// Opens a file for writing as open(2) does, where `placeForWriting` leads.
Descriptor openForWriting(const std::filesystem::path& path, int flags, std::error_code& why,
                          unsigned mode = 0666);

/// Whether a descriptor is of /proc, whose links and files the kernel makes.
bool isOfProc(const Descriptor& opened);

} // namespace vantry::host

template <>
struct std::is_error_code_enum<vantry::host::FileError> : std::true_type {};
