#include "platform/host/files/file.h"

#include "platform/host/files/drives.h"

#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vantry::host {
namespace {

namespace fs = std::filesystem;

/// Syncing a slow disk takes long enough to stamp fixes late, so it is done beside the program.
class BackgroundSync {
public:
    void add(const std::shared_ptr<Descriptor>& file) {
        const std::scoped_lock lock(mutex);
        waiting.insert(file);
    }

private:
    using Files = std::set<std::weak_ptr<Descriptor>, std::owner_less<>>;

    Files nextRound(const std::stop_token& stop) {
        std::unique_lock lock(mutex);
        sleeper.wait_for(lock, stop, std::chrono::milliseconds(500), [] { return false; });
        return std::exchange(waiting, {});
    }

    void run(const std::stop_token& stop) {
        while (!stop.stop_requested())
            for (const auto& entry : nextRound(stop))
                if (const auto file = entry.lock()) fdatasync(file->get());
    }

    std::mutex mutex;
    std::condition_variable_any sleeper;
    Files waiting;
    std::jthread thread{[this](const std::stop_token& stop) { run(stop); }};
};

/// Answers how many of the bytes were written.
size_t writeAll(const Descriptor& file, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (count <= 0) break;
        done += count;
    }
    return done;
}

std::error_code lastError() {
    return {errno, std::generic_category()};
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

/// A new name is lost in a power cut until its folder is synced too.
void syncFolderOf(const fs::path& file) {
    fsync(Descriptor(folderOf(file), O_RDONLY).get());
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
std::optional<fs::path> claimName(const std::string& nameTemplate, Take take) {
    for (int i = 0; i < attempts; ++i) {
        const fs::path name = randomised(nameTemplate);
        if (take(name)) return name;
        if (errno != EEXIST) break;
    }
    return std::nullopt;
}

bool sameFile(const fs::path& one, const fs::path& other) {
    struct stat first {};
    struct stat second {};
    return stat(one.c_str(), &first) == 0 && stat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

/// Whether the user may write through a link: always where the folder that holds it is written by
/// its owner alone, and elsewhere only when the link is the user's own, the folder owner's or
/// root's.
bool mayFollow(const fs::path& link, const struct stat& linkStatus) {
    struct stat folder {};
    if (stat(folderOf(link).c_str(), &folder) != 0) return false;
    const uid_t owner = linkStatus.st_uid;
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0 || owner == geteuid() ||
           owner == folder.st_uid || owner == 0;
}

/// The file that a path leads to once the links at its end are followed; it need not exist. `why`
/// tells of a loop, of a longer chain than Linux follows, and of a link that may not be followed.
fs::path linkedFile(fs::path path, std::error_code& why) {
    constexpr int mostLinks = 40; // as many as Linux follows in one path
    why.clear();
    for (int followed = 0;; ++followed) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        if (followed == mostLinks) {
            why = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        } else if (!mayFollow(path, status)) {
            why = FileError::ForeignLink;
        } else {
            const fs::path leadsTo = fs::read_symlink(path, why);
            if (!why) {
                path = path.parent_path() / leadsTo;
                continue;
            }
        }
        return path;
    }
}

/// The errors of open(2) for a file system or a kernel without files that have no name.
bool withoutUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

/// A new file that is to take another one's place, whole, or leave nothing behind. Where the file
/// system allows, it has no name until just before it takes that place, so that a save that is
/// killed leaves nothing. Elsewhere it has a name of its own from the start, so that neither a file
/// nor a link that somebody left under the name of an earlier one is ever written or replaced.
class Draft {
public:
    Draft(fs::path replacing, unsigned mode) : target(std::move(replacing)) {
        file = Descriptor(folderOf(target), O_TMPFILE | O_WRONLY, mode);
        if (!file && withoutUnnamedFiles(errno))
            name = claimName(draftName(), [&](const fs::path& draft) {
                file = Descriptor(draft, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
                return static_cast<bool>(file);
            });
        if (!file) error = lastError();
    }
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;
    ~Draft() {
        if (name && !placed) unlink(name->c_str());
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
        return succeeded(writeAll(file, bytes) == bytes.size() && fsync(file.get()) == 0);
    }

    bool replace() {
        if (!name) {
            // A file without a name gets one through its entry in /proc, which takes no privilege.
            const std::string self = "/proc/self/fd/" + std::to_string(file.get());
            name = claimName(draftName(), [&](const fs::path& to) {
                return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0;
            });
            if (!succeeded(name.has_value())) return false;
        }
        placed = succeeded(rename(name->c_str(), target.c_str()) == 0);
        return placed;
    }

    /// Keeps the file replaced as a second name for it where the file system has them, which
    /// takes no room, and else moves it aside just before its successor takes its place.
    bool replaceKeeping(const fs::path& kept) {
        if (sameFile(kept, target)) return replace();
        if (const auto second = claimName(kept.native() + "XXXXXX", [&](const fs::path& link) {
                return ::link(target.c_str(), link.c_str()) == 0;
            })) {
            if (succeeded(rename(second->c_str(), kept.c_str()) == 0)) return replace();
            unlink(second->c_str());
            return false;
        }
        if (!succeeded(rename(target.c_str(), kept.c_str()) == 0)) return false;
        if (replace()) return true;
        rename(kept.c_str(), target.c_str());
        return false;
    }

private:
    std::string draftName() const { return target.native() + ".newXXXXXX"; }

    bool succeeded(bool done) {
        if (!done) error = lastError();
        return done;
    }

    fs::path target;
    std::optional<fs::path> name;
    Descriptor file;
    std::error_code error;
    bool placed = false;
};

class FileErrors : public std::error_category {
public:
    const char* name() const noexcept override { return "file"; }

    std::string message(int /*error*/) const override {
        return "it is a link that belongs to another user";
    }
};

} // namespace

File::File(Descriptor opened) : descriptor(std::make_shared<Descriptor>(std::move(opened))) {}

File::~File() {
    if (descriptor && written) fdatasync(descriptor->get());
}

std::optional<File> File::open(std::string_view path, Mode mode) {
    std::error_code ignored;
    return open(path, mode, ignored);
}

std::optional<File> File::open(std::string_view path, Mode mode, std::error_code& why) {
    why.clear();
    const auto resolved = resolve(path);
    if (!resolved) {
        why = std::make_error_code(std::errc::no_such_device);
        return std::nullopt;
    }
    const int forWriting = O_RDWR | O_CREAT | O_APPEND | (mode == Mode::Create ? O_TRUNC : 0);
    Descriptor opened = mode == Mode::Read ? Descriptor(*resolved, O_RDONLY)
                                           : openForWriting(*resolved, forWriting, why);
    if (!opened && mode != Mode::Read) reportIfWriteProtected(path);

    struct stat status {};
    if (!opened || fstat(opened.get(), &status) != 0) return std::nullopt;
    if (!S_ISREG(status.st_mode)) {
        why = std::make_error_code(std::errc::invalid_argument);
        return std::nullopt;
    }
    if (mode != Mode::Read && status.st_size == 0) syncFolderOf(*resolved);
    return File(std::move(opened));
}

int64_t File::size() const {
    struct stat status {};
    return fstat(descriptor->get(), &status) == 0 ? status.st_size : 0;
}

std::optional<std::string> File::read(int64_t offset, size_t count) const {
    std::string bytes(count, '\0');
    const ssize_t got = pread(descriptor->get(), bytes.data(), count, offset);
    if (got < 0) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

bool File::append(std::string_view bytes) {
    if (!finishCut()) return false;
    const size_t done = writeAll(*descriptor, bytes);
    if (done < bytes.size()) {
        if (done > 0) cutTo(size() - static_cast<int64_t>(done));
        return false;
    }
    static BackgroundSync background;
    background.add(descriptor);
    written = true;
    return true;
}

void File::cutTo(int64_t length) {
    pendingCut = length;
    finishCut();
}

bool File::finishCut() {
    if (pendingCut && ftruncate(descriptor->get(), *pendingCut) == 0) pendingCut.reset();
    return !pendingCut;
}

std::optional<std::string> readFile(std::string_view path, size_t most) {
    const auto file = File::open(path, File::Mode::Read);
    return file ? file->read(0, std::min<size_t>(most, file->size())) : std::nullopt;
}

std::error_code make_error_code(FileError error) {
    static const FileErrors category;
    return {static_cast<int>(error), category};
}

Descriptor openForWriting(const fs::path& path, int flags, std::error_code& why, unsigned mode) {
    const fs::path file = linkedFile(path, why);
    if (why) return {};
    Descriptor opened(file, flags | O_NOFOLLOW, mode);
    if (!opened) why = lastError();
    return opened;
}

SaveResult saveHostFile(const fs::path& path, std::string_view bytes, std::string_view keptAs) {
    std::error_code why;
    const fs::path target = linkedFile(path, why);
    if (why) return {SaveResult::CannotOpen, why};
    // The file itself is asked, so that one that this user may not write is not replaced.
    const Descriptor old(target, O_WRONLY | O_NOFOLLOW);
    if (!old && errno != ENOENT) return {SaveResult::CannotOpen, lastError()};
    struct stat status {};
    if (old && (fstat(old.get(), &status) != 0 || !S_ISREG(status.st_mode)))
        return {SaveResult::CannotOpen, std::make_error_code(std::errc::invalid_argument)};

    Draft draft(target, old ? S_IRUSR | S_IWUSR : 0666);
    if (!draft) return {SaveResult::CannotOpen, draft.failure()};
    if (old) draft.takeOwnerAndModeOf(status);
    const bool keeping = old && !keptAs.empty();
    if (!draft.write(bytes) ||
        !(keeping ? draft.replaceKeeping(target.native() + std::string(keptAs)) : draft.replace()))
        return {SaveResult::WriteFailed, draft.failure()};
    syncFolderOf(target);
    return {};
}

SaveResult renewHostFile(const fs::path& path, std::string_view bytes) {
    Draft draft(path, 0666);
    if (!draft) return {SaveResult::CannotOpen, draft.failure()};
    if (!draft.write(bytes) || !draft.replace()) return {SaveResult::WriteFailed, draft.failure()};
    syncFolderOf(path);
    return {};
}

SaveResult saveFile(std::string_view path, std::string_view bytes, std::string_view keptAs) {
    const auto resolved = resolve(path);
    if (!resolved) return {SaveResult::CannotOpen, std::make_error_code(std::errc::no_such_device)};
    const SaveResult result = saveHostFile(*resolved, bytes, keptAs);
    if (result == SaveResult::CannotOpen) reportIfWriteProtected(path);
    return result;
}

void removeFile(std::string_view path) {
    if (const auto resolved = resolve(path)) unlink(resolved->c_str());
}

std::optional<std::string> temporaryName(std::string_view nameTemplate) {
    for (int i = 0; i < attempts; ++i)
        if (std::string name = randomised(std::string(nameTemplate)); !exists(name)) return name;
    return std::nullopt;
}

} // namespace vantry::host
