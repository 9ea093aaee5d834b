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
    fsync(Descriptor(file.parent_path(), O_RDONLY).get());
}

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

SaveResult saveFile(std::string_view path, std::string_view bytes) {
    const auto resolved = resolve(path);
    if (!resolved) return SaveResult::CannotOpen;
    const fs::path draft = resolved->native() + ".new";
    const Descriptor file(draft, O_WRONLY | O_CREAT | O_TRUNC);
    if (!file) {
        reportIfWriteProtected(path);
        return SaveResult::CannotOpen;
    }
    if (writeAll(file, bytes) < bytes.size() || fsync(file.get()) != 0 ||
        rename(draft.c_str(), resolved->c_str()) != 0) {
        unlink(draft.c_str());
        return SaveResult::WriteFailed;
    }
    syncFolderOf(*resolved);
    return SaveResult::Saved;
}

bool renameFile(std::string_view from, std::string_view to) {
    const auto source = resolve(from);
    const auto target = resolve(to);
    return source && target && rename(source->c_str(), target->c_str()) == 0;
}

void removeFile(std::string_view path) {
    if (const auto resolved = resolve(path)) unlink(resolved->c_str());
}

std::optional<std::string> temporaryName(std::string_view nameTemplate) {
    constexpr int attempts = 100;
    std::random_device random;
    for (int i = 0; i < attempts; ++i) {
        std::string name(nameTemplate);
        for (size_t k = name.find_last_not_of('X') + 1; k < name.size(); ++k)
            name[k] = static_cast<char>('0' + random() % 10);
        if (!exists(name)) return name;
    }
    return std::nullopt;
}

} // namespace vantry::host
