#include "platform/host/files/walk.h"

#include <array>
#include <climits>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace vantry::host {
namespace {

namespace fs = std::filesystem;

constexpr int mostLinks = 40; // as many as Linux follows in one path

class FileErrors : public std::error_category {
public:
    const char* name() const noexcept override { return "file"; }

    std::string message(int error) const override {
        switch (static_cast<FileError>(error)) {
        case FileError::ForeignLink: return "it is a link that belongs to another user";
        case FileError::Folder: return "it is a folder, not a file";
        case FileError::Fifo: return "it is a FIFO, not a file";
        case FileError::Device: return "it is a device, not a file";
        case FileError::Socket: return "it is a socket, not a file";
        }
        return "it is not a file";
    }
};

std::error_code lastError() {
    return {errno, std::generic_category()};
}

/// Nothing for a file; else the error that names what stands there instead.
std::error_code unlessAFile(mode_t mode) {
    if (S_ISREG(mode)) return {};
    // A link put there since the walk; it is not followed.
    if (S_ISLNK(mode)) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    if (S_ISDIR(mode)) return FileError::Folder;
    if (S_ISFIFO(mode)) return FileError::Fifo;
    if (S_ISSOCK(mode)) return FileError::Socket;
    return FileError::Device;
}

/// Where a walk stops.
enum class End {
    AfterTheName,  ///< at the last name, once the links there are followed
    BeforeTheName, ///< at the last name, as it stands
    MakingFolders, ///< at the folder that the whole path names, making each one that is missing
};

/// A folder of the path, or nothing where the name is no folder. O_DIRECTORY, unlike O_PATH alone,
/// has an automounter mount the share that it serves under that name.
Descriptor openFolder(const Descriptor& folder, const std::string& name, int flags = O_NOFOLLOW) {
    return {folder, name, O_PATH | O_DIRECTORY | flags};
}

bool othersMayWrite(const struct stat& folder) {
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

/// Whether a link is the user's own or root's, whom every folder trusts.
bool isTrusted(uid_t owner) {
    return owner == geteuid() || owner == 0;
}

/// Whether the user may follow a link that the folder holds: always where the folder is written by
/// its owner alone, and elsewhere only when the link is the user's own, the folder owner's or
/// root's. Once the walk has come through a folder that somebody else may have put in its place,
/// neither that folder's owner nor any other is trusted for the rest of it.
bool mayFollow(const Descriptor& folder, const struct stat& link, bool trustingOwners) {
    if (isTrusted(link.st_uid)) return true;
    struct stat holder {};
    if (!trustingOwners || fstat(folder.get(), &holder) != 0) return false;
    return !othersMayWrite(holder) || link.st_uid == holder.st_uid;
}

/// Whether a folder entered from another may have been put there by somebody other than the user,
/// that folder's owner or root: anyone who may write a folder that is not sticky may rename a
/// folder of their own into it under any name, as they may put a link there. In a sticky folder
/// nobody but the owners and root may rename it.
bool mayBeAnotherUsers(const Descriptor& from, const Descriptor& entered) {
    struct stat holder {};
    struct stat folder {};
    if (fstat(from.get(), &holder) != 0 || fstat(entered.get(), &folder) != 0) return true;
    return othersMayWrite(holder) && (holder.st_mode & S_ISVTX) == 0 && !isTrusted(folder.st_uid) &&
           folder.st_uid != holder.st_uid;
}

/// What a link holds, read from the link that was opened, not again by its name.
std::optional<std::string> textOf(const Descriptor& link) {
    std::array<char, PATH_MAX> text{};
    const ssize_t length = readlinkat(link.get(), "", text.data(), text.size());
    if (length < 0) return std::nullopt;
    return std::string(text.data(), length);
}

/// A path taken one name at a time, from the folder where the walk stands, which is held open.
class Walk {
public:
    Walk(const fs::path& path, End end, std::error_code& why) : end(end), why(why) {
        why.clear();
        std::error_code ignored;
        at = fs::current_path(ignored);
        if (path.empty())
            fail(std::make_error_code(std::errc::no_such_file_or_directory));
        else
            take(path.native(), Descriptor(".", O_PATH | O_DIRECTORY), true);
    }

    std::optional<Place> toEnd() {
        while (!why && !left.empty()) {
            auto [name, mayMake] = std::move(left.back());
            left.pop_back();
            const bool last = left.empty() && end != End::MakingFolders;
            if (last && end == End::BeforeTheName) return placeAt(std::move(name));
            if (!last && enter(name, mayMake)) continue;
            if (auto place = look(std::move(name), last)) return place;
        }
        if (why) return std::nullopt;
        if (end != End::MakingFolders) return fail(std::make_error_code(std::errc::is_a_directory));
        return placeAt(".");
    }

private:
    /// Puts the names of a path before those that are left, from the root for an absolute one.
    /// A closing slash asks for a folder, which "." names. Of the path that is walked, every folder
    /// that is missing may be made; of a link, only the one that it leads to, in a folder that is
    /// there, so that nothing is made in place of a share that is not mounted.
    void take(std::string_view path, Descriptor relativeTo, bool makingAll) {
        if (path.starts_with('/')) {
            relativeTo = Descriptor("/", O_PATH | O_DIRECTORY);
            at = "/";
        }
        if (!relativeTo) {
            fail(lastError());
            return;
        }
        folder = std::move(relativeTo);
        std::vector<Name> names;
        for (size_t start = 0; start < path.size();) {
            const size_t stop = std::min(path.find('/', start), path.size());
            if (stop > start)
                names.push_back({std::string(path.substr(start, stop - start)), makingAll});
            start = stop + 1;
        }
        if (!names.empty()) names.back().mayMake = true;
        if (!names.empty() && path.ends_with('/')) names.push_back({".", false});
        left.insert(left.end(), names.rbegin(), names.rend());
    }

    /// Goes into the folder of that name, made where it is missing and may be; false where it is no
    /// folder, as a link is not.
    bool enter(const std::string& name, bool mayMake) {
        Descriptor next = openFolder(folder, name);
        if (!next && errno == ENOENT && end == End::MakingFolders && mayMake &&
            (mkdirat(folder.get(), name.c_str(), 0777) == 0 || errno == EEXIST))
            next = openFolder(folder, name);
        if (!next) {
            if (errno != ELOOP && errno != ENOTDIR) fail(lastError());
            return false;
        }
        moveInto(std::move(next), name);
        return true;
    }

    /// Looks at a name that is not entered as a folder: the last one is the place unless it is a
    /// link, which is followed where it may be, and any other is a link or wrong.
    std::optional<Place> look(std::string name, bool last) {
        if (why) return std::nullopt;
        const Descriptor entry(folder, name, O_PATH | O_NOFOLLOW);
        struct stat status {};
        if (!entry || fstat(entry.get(), &status) != 0) {
            if (last && errno == ENOENT) return placeAt(std::move(name));
            return fail(lastError());
        }
        if (!S_ISLNK(status.st_mode)) {
            if (last) return placeAt(std::move(name));
            return fail(std::make_error_code(std::errc::not_a_directory));
        }
        if (++links > mostLinks)
            return fail(std::make_error_code(std::errc::too_many_symbolic_link_levels));
        if (!mayFollow(folder, status, trustingOwners)) return fail(FileError::ForeignLink);
        if (isOfProc(entry)) {
            if (last) return placeAt(std::move(name), true);
            Descriptor next = openFolder(folder, name, 0);
            if (!next) return fail(lastError());
            moveInto(std::move(next), name);
            return std::nullopt;
        }
        const auto leadsTo = textOf(entry);
        if (!leadsTo) return fail(lastError());
        take(*leadsTo, std::move(folder), false);
        return std::nullopt;
    }

    /// Steps into a folder of that name, which is no link: its path is then the one before, with
    /// the name after it.
    void moveInto(Descriptor next, const std::string& name) {
        if (mayBeAnotherUsers(folder, next)) trustingOwners = false;
        folder = std::move(next);
        at = (at / name).lexically_normal();
        if (at.has_relative_path() && !at.has_filename()) at = at.parent_path();
    }

    Place placeAt(std::string name, bool kernelLink = false) {
        return {std::move(folder), std::move(name), kernelLink, std::move(at)};
    }

    std::nullopt_t fail(const std::error_code& error) {
        why = error;
        return std::nullopt;
    }

    End end;
    std::error_code& why;
    Descriptor folder;
    fs::path at; ///< the folder's path, for the operator to read
    /// A name still to take, and whether the folder that it names may be made.
    struct Name {
        std::string name;
        bool mayMake;
    };

    std::vector<Name> left; ///< the next one last
    int links = 0;
    /// Whether the links of a folder's owner are followed; the folder that the walk starts in is
    /// the operator's choice, whoever owns it.
    bool trustingOwners = true;
};

} // namespace

std::error_code make_error_code(FileError error) {
    static const FileErrors category;
    return {static_cast<int>(error), category};
}

Descriptor Place::open(int flags, std::error_code& why, unsigned mode) const {
    Descriptor opened(folder, name, kernelLink ? flags : flags | O_NOFOLLOW, mode);
    why = opened ? std::error_code() : lastError();
    return opened;
}

void Place::syncFolder() const {
    fsync(Descriptor(folder, ".", O_RDONLY | O_DIRECTORY).get());
}

std::optional<Place> placeOf(const fs::path& path, std::error_code& why) {
    return Walk(path, End::AfterTheName, why).toEnd();
}

std::optional<Place> placeOfEntry(const fs::path& path, std::error_code& why) {
    return Walk(path, End::BeforeTheName, why).toEnd();
}

Descriptor makeFolderForWriting(const fs::path& path, std::error_code& why) {
    auto place = Walk(path, End::MakingFolders, why).toEnd();
    return place ? std::move(place->folder) : Descriptor();
}

Descriptor openWhereItLeads(const fs::path& path, int flags, std::error_code& why, unsigned mode) {
    const auto place = placeOf(path, why);
    return place ? place->open(flags, why, mode) : Descriptor();
}

Descriptor openForReading(const fs::path& path, std::error_code& why) {
    const auto place = placeOf(path, why);
    if (!place) return {};
    // The entry is looked at before it is opened, and what was opened is looked at again, since
    // another entry may have taken the name in between.
    struct stat status {};
    const int follow = place->kernelLink ? 0 : AT_SYMLINK_NOFOLLOW;
    if (fstatat(place->folder.get(), place->name.c_str(), &status, follow) != 0) {
        why = lastError();
        return {};
    }
    if ((why = unlessAFile(status.st_mode))) return {};
    Descriptor opened = place->open(O_RDONLY, why);
    if (opened && fstat(opened.get(), &status) != 0) why = lastError();
    if (opened && !why) why = unlessAFile(status.st_mode);
    return why ? Descriptor() : std::move(opened);
}

std::optional<std::string> readHostFile(const fs::path& path, std::error_code& why) {
    const Descriptor file = openForReading(path, why);
    auto bytes = file ? file.readRest() : std::nullopt;
    if (file && !bytes) why = lastError();
    return bytes;
}

bool isOfProc(const Descriptor& opened) {
    struct statfs fileSystem {};
    return fstatfs(opened.get(), &fileSystem) == 0 && fileSystem.f_type == PROC_SUPER_MAGIC;
}

} // namespace vantry::host
