/*
 * Turns drive paths into host paths and answers questions about what lies there. Queries on a path
 * go through `resolve`, which takes the drive's folder from the host settings, starts a relative
 * path at the current directory and matches each step against the disk, ignoring case where no
 * exact name exists. A drive that is unknown or whose folder is missing ends a query with false,
 * nothing or an empty list. Drive errors are also announced through one handler shared by the
 * whole process.
 */
#include "platform/host/files/drives.h"

#include "platform/host/descriptor.h"
#include "platform/host/process.h"
#include "platform/host/settings.h"
#include "platform/host/text.h"

#include <algorithm>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <unistd.h>

namespace vantry {
namespace {

namespace fs = std::filesystem;
using host::CriticalError;

constexpr std::string_view separators = "\\/";

host::CriticalErrorHandler criticalErrorHandler = nullptr;

void raise(int drive, CriticalError error) {
    if (criticalErrorHandler) criticalErrorHandler(drive, error);
}

bool hasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':';
}

int driveOf(std::string_view path) {
    return hasDrive(path) ? upperCase(path[0]) - 'A' : host::currentDrive;
}

// An unknown drive fails silently; only a configured one whose folder is not there raises
// NotReady.
std::optional<fs::path> rootOf(int drive) {
    const auto found = host::settings().drives.find(drive);
    if (found == host::settings().drives.end()) return std::nullopt;
    std::error_code ignored;
    if (fs::is_directory(found->second, ignored)) return found->second;
    raise(drive, CriticalError::NotReady);
    return std::nullopt;
}

/// A drive's current directory is its root, unless the working directory lies further down in it.
std::vector<std::string> currentSteps(const fs::path& root) {
    std::vector<std::string> steps;
    if (root == ".") return steps;
    std::error_code ignored;
    for (const fs::path& step : fs::relative(".", root, ignored)) {
        // The relative path begins with ".." when the working directory lies outside the root, and
        // is "." when it is the root itself; both mean no steps. With root /srv/c and working
        // directory /srv/c/LOGS/OLD, the steps are LOGS and OLD.
        if (step == ".." || step == ".") return {};
        steps.push_back(step);
    }
    return steps;
}

template <class Test>
std::vector<std::string> namesIn(const fs::path& folder, Test wanted) {
    // Errors end the walk instead of throwing, so an unreadable folder gives an empty list. The
    // order is whatever the file system yields.
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        if (wanted(*entry)) names.push_back(entry->path().filename());
    return names;
}

bool matches(std::string_view pattern, const std::string& name) {
    // As on any PC, "vd*.*" also finds the names without an extension.
    if (pattern.ends_with(".*") && matches(pattern.substr(0, pattern.size() - 2), name))
        return true;
    std::string escaped;
    // Only "*" and "?" are to be wildcards, so "a[1].log" becomes "a\[1].log". FNM_PERIOD keeps a
    // leading "*" from finding names that begin with a point.
    for (const char c : pattern) escaped += c == '[' ? "\\[" : std::string(1, c);
    return fnmatch(escaped.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

} // namespace

PathParts splitPath(std::string_view path) {
    PathParts parts;
    const auto take = [&path](size_t length) {
        std::string piece(path.substr(0, length));
        path.remove_prefix(piece.size());
        return piece;
    };
    if (hasDrive(path)) parts.drive = take(2);
    // Without a separator, npos + 1 wraps to 0 and the directory stays empty. "A:\LOGS\nav.tar.gz"
    // splits into "A:", "\LOGS\", "nav.tar" and ".gz".
    parts.directory = take(path.find_last_of(separators) + 1);
    parts.name = take(path.rfind('.'));
    parts.extension = path;
    return parts;
}

std::string baseName(std::string_view path) {
    return splitPath(path).fileName();
}

std::string driveText(int drive) {
    return {static_cast<char>('A' + drive), ':'};
}

std::string currentDir() {
    std::string path = driveText(host::currentDrive) + '\\';
    for (const std::string& step : currentSteps(host::settings().drives.at(host::currentDrive)))
        path += step + '\\';
    return path;
}

namespace host {

fs::path entryIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code ignored;
    if (fs::exists(folder / name, ignored)) return folder / name;
    const auto alike = namesIn(folder, [&](const fs::directory_entry& entry) {
        return equalsIgnoringCase(entry.path().filename().native(), name);
    });
    // Taking the smallest makes the choice independent of directory order: with "Nav.bin" and
    // "NAV.BIN" present, "nav.bin" finds the latter. With no match the asked spelling is kept, for
    // a file yet to be made.
    return folder / (alike.empty() ? name : std::ranges::min(alike));
}

std::optional<fs::path> resolve(std::string_view path) {
    std::optional<fs::path> resolved = rootOf(driveOf(path));
    if (!resolved) return std::nullopt;
    if (hasDrive(path)) path.remove_prefix(2);

    std::vector<std::string> steps;
    // An empty path counts as relative, since npos is not 0, so `resolve("")` gives the current
    // drive's current directory.
    if (path.find_first_of(separators) != 0) steps = currentSteps(*resolved);
    while (!path.empty()) {
        const std::string_view step = path.substr(0, path.find_first_of(separators));
        path.remove_prefix(std::min(step.size() + 1, path.size()));
        // Worked out on the names alone, before they are looked up on disk: "\LOGS\..\..\nav.bin"
        // leaves just "nav.bin", as the second ".." finds no step to drop.
        if (step == ".." && !steps.empty()) steps.pop_back();
        if (!step.empty() && step != "." && step != "..") steps.emplace_back(step);
    }
    for (const std::string& step : steps) resolved = entryIgnoringCase(*resolved, step);
    return resolved;
}

CriticalErrorHandler setCriticalErrorHandler(CriticalErrorHandler handler) {
    return std::exchange(criticalErrorHandler, handler);
}

void reportIfWriteProtected(std::string_view path) {
    const auto root = rootOf(driveOf(path));
    // Only the drive's root is tested, so a protected subfolder raises nothing. A missing root has
    // already raised NotReady in `rootOf`.
    if (root && access(root->c_str(), W_OK) != 0)
        raise(driveOf(path), CriticalError::WriteProtected);
}

bool isDirectory(std::string_view path) {
    const auto resolved = resolve(path);
    std::error_code ignored;
    return resolved && fs::is_directory(*resolved, ignored);
}

bool exists(std::string_view path) {
    const auto resolved = resolve(path);
    std::error_code ignored;
    // The link itself is asked, so a dangling one counts, as does an entry whose status cannot be
    // read.
    return resolved && fs::symlink_status(*resolved, ignored).type() != fs::file_type::not_found;
}

std::vector<std::string> findFiles(std::string_view pattern) {
    const PathParts parts = splitPath(pattern);
    const auto folder = resolve(parts.drive + parts.directory);
    if (!folder) return {};
    return namesIn(*folder, [&](const fs::directory_entry& entry) {
        std::error_code ignored;
        return matches(parts.fileName(), entry.path().filename()) && entry.is_regular_file(ignored);
    });
}

std::vector<std::string> findDirectories(std::string_view directory) {
    const auto folder = resolve(directory);
    if (!folder) return {};
    auto names = namesIn(*folder, [](const fs::directory_entry& entry) {
        std::error_code ignored;
        const std::string name = entry.path().filename();
        // A drive path cannot spell a name that holds a backslash.
        return !name.starts_with('.') && !contains(name, '\\') && !entry.is_symlink(ignored) &&
               entry.is_directory(ignored);
    });
    std::ranges::sort(names);
    return names;
}

std::optional<uint64_t> freeSpace(int drive) {
    const auto root = rootOf(drive);
    if (!root) return std::nullopt;
    std::error_code error;
    const fs::space_info space = fs::space(*root, error);
    return error ? std::nullopt : std::optional<uint64_t>(space.available);
}

void lockWorkingDirectory() {
    // The lock lasts as long as its descriptor, which is static so that it stays open until the
    // program ends.
    static Descriptor lock;
    lock = Descriptor(resolve("").value_or("."), O_RDONLY | O_DIRECTORY);
    if (flock(lock.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw FatalError("Another Vantry program is running in this directory; end it first.\n",
                         ExitCode::NoPlatform);
}

} // namespace host
} // namespace vantry
