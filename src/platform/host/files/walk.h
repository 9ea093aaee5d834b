#pragma once

#include "platform/host/descriptor.h"

#include <optional>
#include <system_error>

// How a path is followed, for reading and for writing alike: one name at a time, from a folder that
// is held open, so that each link is checked and read as one entry, and nothing on the way can be
// put in its place between the check and the use.
namespace vantry::host {

/// What a failed read or write meets that the system's own error numbers cannot say.
enum class FileError {
    /// A link that another user left in a folder that others may write. Linux follows such a link
    /// in a sticky folder only when it is the user's own or the folder owner's, so that nobody can
    /// lead another user's save into a file of theirs, or have a file of theirs read and carried
    /// into a shared one; every read and write here holds to the same rule, in any folder that its
    /// group or the world may write, at every name of its path. A folder in such a folder that is
    /// not sticky may have been renamed there by anyone who may write it, so past a folder there
    /// that is neither the user's, nor its holder's owner's, nor root's, only the user's own links
    /// and root's are followed.
    ForeignLink = 1,
    /// What stands where a file is to be read, and is none: a FIFO would keep the reader waiting
    /// for ever, and a device may be set going by being opened, so neither is opened.
    Folder,
    Fifo,
    Device,
    Socket,
};

std::error_code make_error_code(FileError error);

/// A name in a folder that is held open: where a path leads.
struct Place {
    Descriptor folder;
    std::string name;
    /// The name is a link of /proc, such as a descriptor's in /proc/self/fd, which the kernel makes
    /// for what the program already holds and follows by itself.
    bool kernelLink = false;
    /// The folder's path without the links that led there, for a message.
    std::filesystem::path where;

    /// Opens the name as openat(2) does, never through a link but a kernel link.
    Descriptor open(int flags, std::error_code& why, unsigned mode = 0666) const;

    /// A new name is lost in a power cut until its folder is synced too.
    void syncFolder() const;
};

/// Where a path leads, to be read or written. Every link on the way, a folder's as well as the
/// file's, is followed only as far as `FileError::ForeignLink` allows, and no more of them than
/// Linux follows in one path. The name of the place is no link but a kernel link, or is not there
/// yet.
std::optional<Place> placeOf(const std::filesystem::path& path, std::error_code& why);

/// The same for the folders of the path, leaving its last name as it stands, link or not.
std::optional<Place> placeOfEntry(const std::filesystem::path& path, std::error_code& why);

/// The folder that a path leads to by the same rule, held open; the folders that are missing are
/// made on the way.
Descriptor makeFolderForWriting(const std::filesystem::path& path, std::error_code& why);

/// Opens a file or a device as open(2) does, where `placeOf` leads: a file to be written, or a
/// device such as the relay registers, which are read as well.
Descriptor openWhereItLeads(const std::filesystem::path& path, int flags, std::error_code& why,
                            unsigned mode = 0666);

/// Opens the file where `placeOf` leads, to be read. Whatever else stands there is refused before
/// it is opened, with the `FileError` that names it.
Descriptor openForReading(const std::filesystem::path& path, std::error_code& why);

/// What the file where `openForReading` leads holds; nothing, saying why, when it cannot be opened
/// or read.
std::optional<std::string> readHostFile(const std::filesystem::path& path, std::error_code& why);

/// Whether a descriptor is of /proc, whose links and files the kernel makes.
bool isOfProc(const Descriptor& opened);

} // namespace vantry::host

template <>
struct std::is_error_code_enum<vantry::host::FileError> : std::true_type {};
