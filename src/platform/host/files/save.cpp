#include "platform/host/files/save.h"

#include "platform/host/files/drives.h"
#include "platform/host/files/walk.h"

#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vantry::host {
namespace {

namespace fs = std::filesystem;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

/// How often a random name is drawn before there is taken to be no free one.
constexpr int attempts = 100;

/// The name with each closing "X" replaced by a random digit.
std::string randomised(std::string name) {
    static std::random_device random;
    for (size_t k = name.find_last_not_of('X') + 1; k < name.size(); ++k)
        name[k] = static_cast<char>('0' + random() % 10);
    return name;
}

/// Draws names from the template until `take` makes something of one, which fails with EEXIST
/// while that name is taken. Nothing, with errno telling why, when none could be had.
template <class Take>
std::optional<std::string> claimName(const std::string& nameTemplate, Take take) {
    for (int i = 0; i < attempts; ++i) {
        std::string name = randomised(nameTemplate);
        if (take(name)) return name;
        if (errno != EEXIST) break;
    }
    return std::nullopt;
}

/// The errors of open(2) for a file system or a kernel without files that have no name.
bool withoutUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

/// The folder of /proc through which a file without a name is given one. Nothing where /proc is
/// not mounted, as in a chroot, and a draft then has a name from the start.
Descriptor filesOfThisProcess() {
    Descriptor folder("/proc/self/fd", O_PATH | O_DIRECTORY);
    return folder && isOfProc(folder) ? std::move(folder) : Descriptor();
}

/// A new file that is to take the place of a name in a folder, whole, or leave nothing behind.
/// Where the system allows, it has no name until just before it takes that place, so that a save
/// that is killed leaves nothing. Elsewhere it has a name of its own from the start, so that
/// neither a file nor a link that somebody left under the name of an earlier one is ever written or
/// replaced.
class Draft {
public:
    Draft(const Descriptor& folder, std::string replacing, unsigned mode)
        : folder(folder), target(std::move(replacing)) {
        if (namer) file = Descriptor(folder, ".", O_TMPFILE | O_WRONLY, mode);
        if (!file && (!namer || withoutUnnamedFiles(errno)))
            name = claimName(target + ".newXXXXXX", [&](const std::string& draft) {
                file = Descriptor(folder, draft, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
                return static_cast<bool>(file);
            });
        if (!file) error = lastError();
    }
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;
    ~Draft() {
        if (name && !placed) unlinkat(folder.get(), name->c_str(), 0);
    }

    explicit operator bool() const { return static_cast<bool>(file); }

    /// Why the draft could not be made, written or placed.
    std::error_code failure() const { return error; }

    /// The owner and group where this user may set them, then the permissions, since a new owner
    /// clears the set-user bits.
    void takeOwnerAndModeOf(const struct stat& old) const {
        if (fchown(file.get(), old.st_uid, old.st_gid) != 0)
            (void)fchown(file.get(), static_cast<uid_t>(-1), old.st_gid);
        (void)fchmod(file.get(), old.st_mode & 07777);
    }

    bool write(std::string_view bytes) {
        return succeeded(file.writeAll(bytes) == bytes.size() && fsync(file.get()) == 0);
    }

    bool replace() {
        if (!name) {
            // A file without a name gets one through its entry in /proc, which takes no privilege.
            const std::string self = std::to_string(file.get());
            name = claimName(target + ".newXXXXXX", [&](const std::string& to) {
                return linkat(namer.get(), self.c_str(), folder.get(), to.c_str(),
                              AT_SYMLINK_FOLLOW) == 0;
            });
            if (!succeeded(name.has_value())) return false;
        }
        placed =
            succeeded(renameat(folder.get(), name->c_str(), folder.get(), target.c_str()) == 0);
        return placed;
    }

    /// Keeps the file replaced as a second name for it where the file system has them, which
    /// takes no room, and else as a copy of it.
    bool replaceKeeping(const std::string& kept) {
        if (sameEntry(kept, target)) return replace();
        if (const auto second = claimName(kept + "XXXXXX", [&](const std::string& link) {
                return linkat(folder.get(), target.c_str(), folder.get(), link.c_str(), 0) == 0;
            })) {
            if (succeeded(renameat(folder.get(), second->c_str(), folder.get(), kept.c_str()) == 0))
                return replace();
            unlinkat(folder.get(), second->c_str(), 0);
            return false;
        }
        return keepCopyAs(kept) && replace();
    }

private:
    /// The copy is whole under its name before the file's successor takes the file's place, so
    /// that the file's name holds the one or the other at every moment.
    bool keepCopyAs(const std::string& kept) {
        const Descriptor old(folder, target, O_RDONLY | O_NOFOLLOW);
        struct stat status {};
        const auto bytes =
            old && fstat(old.get(), &status) == 0 ? old.readRest() : std::optional<std::string>();
        if (!succeeded(bytes.has_value())) return false;
        Draft copy(folder, kept, S_IRUSR | S_IWUSR);
        if (copy) copy.takeOwnerAndModeOf(status);
        if (copy && copy.write(*bytes) && copy.replace()) return true;
        error = copy.failure();
        return false;
    }

    /// Whether two names are one entry, a link being its own entry rather than what it leads to.
    bool sameEntry(const std::string& one, const std::string& other) const {
        struct stat first {};
        struct stat second {};
        return fstatat(folder.get(), one.c_str(), &first, AT_SYMLINK_NOFOLLOW) == 0 &&
               fstatat(folder.get(), other.c_str(), &second, AT_SYMLINK_NOFOLLOW) == 0 &&
               first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }

    bool succeeded(bool done) {
        if (!done) error = lastError();
        return done;
    }

    const Descriptor& folder;
    std::string target;
    Descriptor namer = filesOfThisProcess();
    std::optional<std::string> name;
    Descriptor file;
    std::error_code error;
    bool placed = false;
};

} // namespace

SaveResult saveHostFile(const fs::path& path, std::string_view bytes, std::string_view keptAs) {
    std::error_code why;
    const auto place = placeOf(path, why);
    if (!place) return {SaveResult::CannotOpen, why};
    // The file itself is asked, so that one that this user may not write is not replaced.
    const Descriptor old = place->open(O_WRONLY, why);
    if (!old && why != std::errc::no_such_file_or_directory) return {SaveResult::CannotOpen, why};
    struct stat status {};
    if (old && (fstat(old.get(), &status) != 0 || !S_ISREG(status.st_mode)))
        return {SaveResult::CannotOpen, std::make_error_code(std::errc::invalid_argument)};

    Draft draft(place->folder, place->name, old ? S_IRUSR | S_IWUSR : 0666);
    if (!draft) return {SaveResult::CannotOpen, draft.failure(), place->where};
    if (old) draft.takeOwnerAndModeOf(status);
    const bool keeping = old && !keptAs.empty();
    if (!draft.write(bytes) ||
        !(keeping ? draft.replaceKeeping(place->name + std::string(keptAs)) : draft.replace()))
        return {SaveResult::WriteFailed, draft.failure()};
    place->syncFolder();
    return {};
}

SaveResult renewHostFile(const fs::path& path, std::string_view bytes) {
    std::error_code why;
    const auto place = placeOfEntry(path, why);
    if (!place) return {SaveResult::CannotOpen, why};
    Draft draft(place->folder, place->name, 0666);
    if (!draft) return {SaveResult::CannotOpen, draft.failure()};
    if (!draft.write(bytes) || !draft.replace()) return {SaveResult::WriteFailed, draft.failure()};
    place->syncFolder();
    return {};
}

SaveResult saveFile(std::string_view path, std::string_view bytes, std::string_view keptAs) {
    const auto resolved = resolve(path);
    if (!resolved) return {SaveResult::CannotOpen, std::make_error_code(std::errc::no_such_device)};
    SaveResult result = saveHostFile(*resolved, bytes, keptAs);
    if (result == SaveResult::CannotOpen) reportIfWriteProtected(path);
    return result;
}

std::optional<std::string> temporaryName(std::string_view nameTemplate) {
    for (int i = 0; i < attempts; ++i)
        if (std::string name = randomised(std::string(nameTemplate)); !exists(name)) return name;
    return std::nullopt;
}

} // namespace vantry::host
