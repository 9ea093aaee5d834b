#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantry {

constexpr size_t longestPath = 127;

/// The directory with a closing backslash.
std::string makeDirPath(std::string_view directory);

/// The names that match a pattern, found under a note that says so.
std::vector<std::string> makeFileList(std::string_view pattern);

/// The directories of a drive, scanned once and kept until another drive is asked for.
class DirectoryTree {
public:
    /// Lets the operator pick a directory of a drive such as "C:"; answers it without the drive.
    std::optional<std::string> get_dirs(const std::string& root);

    /// Lets the operator pick one of the files that match; answers its full path. A drive that was
    /// not ready for the listing may hold another disk by now, so its directories are forgotten.
    std::optional<std::string> selectListedFile(const std::string& pattern);

    /// Searches the whole drive and lets the operator pick a hit; answers its full path.
    std::optional<std::string> findfiles(const std::string& root, const std::string& pattern);

    /// Forgets the scanned directories: the next look at a drive scans it afresh.
    void free_dirs();

private:
    bool find_dirs(const std::string& root);
    void scan_dirs(const std::string& path);
    void addNewDirectory(const std::string& path);
    std::vector<std::string> search(const std::string& pattern) const;

    std::string dirListRoot;
    std::vector<std::string> dirList; ///< full paths, depth first
};

} // namespace vantry
