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

/// A new name is lost in a power cut until its folder is synced too.
void syncFolderOf(const fs::path& file) {
    fsync(Descriptor(file.has_parent_path() ? file.parent_path() : ".", O_RDONLY).get());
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

/// The file that a path leads to once the links at its end are followed; it need not exist.
/// Nothing for a loop of links.
std::optional<fs::path> linkedFile(fs::path path) {
    constexpr int mostLinks = 40; // as many as Linux follows in one path
    for (int i = 0; i < mostLinks; ++i) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path leadsTo = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = path.parent_path() / leadsTo;
    }
    return std::nullopt;
}

/// A new file beside the one that it is to replace, removed again unless it takes that one's place.
/// It has a name of its own, so that neither a file nor a link that somebody left under the name
/// of an earlier one is ever written or replaced.
class Draft {
public:
    Draft(const fs::path& beside, unsigned mode) {
        for (int i = 0; i < attempts; ++i) {
            name = randomised(beside.native() + ".newXXXXXX");
            file = Descriptor(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
            if (file || errno != EEXIST) break;
        }
    }
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;
    ~Draft() {
        if (file && !placed) unlink(name.c_str());
    }

    explicit operator bool() const { return static_cast<bool>(file); }

    /// The owner and group where this user may set them, then the permissions, since a new owner
    /// clears the set-user bits.
    void takeOwnerAndModeOf(const struct stat& old) const {
        if (fchown(file.get(), old.st_uid, old.st_gid) != 0)
            (void)fchown(file.get(), static_cast<uid_t>(-1), old.st_gid);
        (void)fchmod(file.get(), old.st_mode & 07777);
    }

    bool write(std::string_view bytes) const {
        return writeAll(file, bytes) == bytes.size() && fsync(file.get()) == 0;
    }

    bool replace(const fs::path& target) {
        placed = rename(name.c_str(), target.c_str()) == 0;
        return placed;
    }

    /// Keeps the file replaced as a second name for it where the file system has them, which
    /// takes no room, and else moves it aside just before its successor takes its place.
    bool replaceKeeping(const fs::path& target, const fs::path& kept) {
        const fs::path second = randomised(kept.native() + "XXXXXX");
        if (link(target.c_str(), second.c_str()) == 0) {
            if (rename(second.c_str(), kept.c_str()) == 0) return replace(target);
            unlink(second.c_str());
            return false;
        }
        if (rename(target.c_str(), kept.c_str()) != 0) return false;
        if (replace(target)) return true;
        rename(kept.c_str(), target.c_str());
        return false;
    }

private:
    fs::path name;
    Descriptor file;
    bool placed = false;
};

} // namespace

File::File(Descriptor opened) : descriptor(std::make_shared<Descriptor>(std::move(opened))) {}

File::~File() {
    if (descriptor && written) fdatasync(descriptor->get());
}

std::optional<File> File::open(std::string_view path, Mode mode) {
    const auto resolved = resolve(path);
    if (!resolved) return std::nullopt;
    const int forWriting = O_RDWR | O_CREAT | O_APPEND | (mode == Mode::Create ? O_TRUNC : 0);
    Descriptor opened(*resolved, mode == Mode::Read ? O_RDONLY : forWriting);
    if (!opened && mode != Mode::Read) reportIfWriteProtected(path);

    struct stat status {};
    if (fstat(opened.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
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

SaveResult saveHostFile(const fs::path& path, std::string_view bytes, std::string_view keptAs) {
    const auto target = linkedFile(path);
    if (!target) return SaveResult::CannotOpen;
    // The file itself is asked, so that one that this user may not write is not replaced.
    const Descriptor old(*target, O_WRONLY);
    if (!old && errno != ENOENT) return SaveResult::CannotOpen;
    struct stat status {};
    if (old && (fstat(old.get(), &status) != 0 || !S_ISREG(status.st_mode)))
        return SaveResult::CannotOpen;

    Draft draft(*target, old ? S_IRUSR | S_IWUSR : 0666);
    if (!draft) return SaveResult::CannotOpen;
    if (old) draft.takeOwnerAndModeOf(status);
    if (!draft.write(bytes)) return SaveResult::WriteFailed;
    const bool keeping = old && !keptAs.empty();
    if (!(keeping ? draft.replaceKeeping(*target, target->native() + std::string(keptAs))
                  : draft.replace(*target)))
        return SaveResult::WriteFailed;
    syncFolderOf(*target);
    return SaveResult::Saved;
}

SaveResult saveFile(std::string_view path, std::string_view bytes, std::string_view keptAs) {
    const auto resolved = resolve(path);
    if (!resolved) return SaveResult::CannotOpen;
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
