#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The programs name files by drive paths such as "A:\LOGS\nav.bin". Each drive is a host folder.
// Drives are numbered from 0 for A:.
namespace vantry {

struct PathParts {
    std::string drive;     ///< "C:", or empty
    std::string directory; ///< with its closing backslash, or empty
    std::string name;
    std::string extension; ///< with its point, or empty

    std::string fileName() const { return name + extension; }
    std::string joined() const { return drive + directory + name + extension; }
};

PathParts splitPath(std::string_view path);

/// The file name without drive and directory.
std::string baseName(std::string_view path);

/// "A:" for drive 0.
std::string driveText(int drive);

/// Such as "C:\", with its closing backslash.
std::string currentDir();

namespace host {

constexpr int currentDrive = 2;

/// A name in a folder as the programs find it: itself where it exists, else the first in byte order
/// of those that differ from it only in case, else itself.
std::filesystem::path entryIgnoringCase(const std::filesystem::path& folder,
                                        const std::string& name);

/// The host path of a drive path, which need not exist. Case is ignored unless an exact match
/// exists, and ".." stops at the drive's root. Nothing when the drive is unknown or not ready.
std::optional<std::filesystem::path> resolve(std::string_view path);

enum class CriticalError { WriteProtected = 0, NotReady = 2 };
using CriticalErrorHandler = void (*)(int drive, CriticalError error);

/// The handler hears of every operation that fails because of its drive. Answers the last one.
CriticalErrorHandler setCriticalErrorHandler(CriticalErrorHandler handler);

/// To be called when a path could not be opened for writing, in case its drive is the reason.
void reportIfWriteProtected(std::string_view path);

bool isDirectory(std::string_view path);

/// Whether there is anything of that name, readable or not.
bool exists(std::string_view path);

/// The names of the plain files that match a path whose last part may hold "*" and "?".
std::vector<std::string> findFiles(std::string_view pattern);

/// The names of a directory's subdirectories, sorted. Hidden ones are left out, and so are
/// symbolic links, which could lead in a circle.
std::vector<std::string> findDirectories(std::string_view directory);

std::optional<uint64_t> freeSpace(int drive);

/// Keeps any other Vantry program out of the working directory for as long as this one lives.
/// It is a FatalError when another one is there first.
void lockWorkingDirectory();

} // namespace host
} // namespace vantry
