/*
 * Opens, reads and appends to files on the drives, and gets appended bytes to the disk without
 * holding up the caller. `append` writes at once, then hands its descriptor to one background
 * thread that syncs in rounds. That thread keeps only weak pointers, so a closed file drops out of
 * its set and the destructor does the last sync. An append that fails halfway is cut back, and a
 * cut still pending blocks further appends.
 */
#include "platform/host/files/file.h"

#include "platform/host/files/drives.h"

#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vantry::host {
namespace {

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
        // The predicate is never true, so the wait ends only after 500 ms or on a stop request.
        // The mutex is free meanwhile, and again during the syncing, so `add` does not wait for
        // the disk.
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
    // Declared last, so that the thread starts after the members it uses are built, and is stopped
    // and joined before they are destroyed.
    std::jthread thread{[this](const std::stop_token& stop) { run(stop); }};
};

} // namespace

File::File(Descriptor opened) : descriptor(std::make_shared<Descriptor>(std::move(opened))) {}

File::~File() {
    // A moved-from File has no descriptor but keeps its `written` flag, hence both tests.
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
    std::optional<Place> place;
    Descriptor opened;
    if (mode == Mode::Read) {
        opened = openForReading(*resolved, why);
    } else if ((place = placeOf(*resolved, why))) {
        // O_APPEND puts each write at the file's current end, so after a cut the next bytes follow
        // directly on what was kept.
        opened =
            place->open(O_RDWR | O_CREAT | O_APPEND | (mode == Mode::Create ? O_TRUNC : 0), why);
    }
    if (!opened && mode != Mode::Read) reportIfWriteProtected(path);

    struct stat status {};
    if (!opened || fstat(opened.get(), &status) != 0) return std::nullopt;
    if (!S_ISREG(status.st_mode)) {
        why = std::make_error_code(std::errc::invalid_argument);
        return std::nullopt;
    }
    // An empty file may have just been created, and its name is kept by the folder, not by the
    // file.
    if (place && status.st_size == 0) place->syncFolder();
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
    const size_t done = descriptor->writeAll(bytes);
    if (done < bytes.size()) {
        // Takes back the part that was written: if 300 of 500 bytes reached a file of 1000, its
        // size is 1300 and it is cut to 1000.
        if (done > 0) cutTo(size() - static_cast<int64_t>(done));
        return false;
    }
    static BackgroundSync background;
    background.add(descriptor);
    written = true;
    return true;
}

void File::cutTo(int64_t length) {
    // Noted before the attempt, so that a cut that fails is tried again by the next `append`.
    pendingCut = length;
    finishCut();
}

bool File::finishCut() {
    if (pendingCut && ftruncate(descriptor->get(), *pendingCut) == 0) pendingCut.reset();
    return !pendingCut;
}

std::optional<std::string> readFile(std::string_view path, size_t most) {
    std::error_code ignored;
    return readFile(path, most, ignored);
}

std::optional<std::string> readFile(std::string_view path, size_t most, std::error_code& why) {
    const auto file = File::open(path, File::Mode::Read, why);
    // `read` allocates its whole count up front, so a large `most` is first brought down to the
    // file's size.
    return file ? file->read(0, std::min<size_t>(most, file->size())) : std::nullopt;
}

void removeFile(std::string_view path) {
    if (const auto resolved = resolve(path)) unlink(resolved->c_str());
}

} // namespace vantry::host
