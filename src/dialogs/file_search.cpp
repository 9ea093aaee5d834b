/*
 * Finds files and directories and lets the operator pick from the results. DirectoryTree scans a
 * drive recursively into dirList, which get_dirs offers as a list and findfiles searches directory
 * by directory. find_dirs guards that list: it scans only when the list is empty or belongs to
 * another root. Disk access is framed by clearCriticalError before and reportCriticalError after,
 * so a reported error belongs to that access.
 */
#include "dialogs/file_search.h"

#include "core/system/critical_error.h"
#include "dialogs/drive_picker.h"
#include "dialogs/list_dialogs.h"
#include "platform/gui/events.h"
#include "platform/gui/forms/boxes.h"
#include "platform/host/files/drives.h"

namespace vantry {
namespace {
// The search stops here, so a broad pattern cannot fill memory with hits.
constexpr size_t mostHits = 500;
constexpr const char* scanFailed = "find_dirs returning FALSE";
} // namespace

// An empty directory becomes "\", the root, and one that ends in a backslash stays as it is.
std::string makeDirPath(std::string_view directory) {
    return std::string(directory) + (directory.ends_with('\\') ? "" : "\\");
}

std::vector<std::string> makeFileList(std::string_view pattern) {
    const WorkingBox note("Scanning directory...");
    return host::findFiles(pattern);
}

std::optional<std::string> DirectoryTree::selectListedFile(const std::string& pattern) {
    clearCriticalError();
    std::vector<std::string> names = makeFileList(pattern);
    // Checked before the empty list, so a drive that failed is not reported as having no matches.
    if (reportCriticalError()) {
        free_dirs();
        return std::nullopt;
    }
    if (names.empty()) {
        messageBox(pattern, "No files found that match");
        return std::nullopt;
    }
    // Sorted without regard to case and before the dialog, because the chosen index counts in this
    // same vector.
    std::ranges::sort(names, {}, [](const std::string& name) { return upperCase(name); });
    const auto chosen = pickOneDialog(pattern, names);
    if (!chosen) return std::nullopt;
    const PathParts place = splitPath(pattern);
    // The listing gives bare names, so the drive and directory of the pattern are put in front
    // again.
    return place.drive + place.directory + names[*chosen];
}

// Makes dirList hold the directories of the root and answers whether it does. An empty list means
// "not scanned": a completed scan has at least the root itself. "c:" and "C:" count as the same
// root.
bool DirectoryTree::find_dirs(const std::string& root) {
    if (!equalsIgnoringCase(root, dirListRoot)) free_dirs();
    dirListRoot = root;
    clearCriticalError();
    if (dirList.empty()) {
        const WorkingBox note("..scanning directories");
        scan_dirs(makeDirPath(root));
    }
    // A scan broken by an error is thrown away whole, so the next call starts again instead of
    // using a partial list.
    if (reportCriticalError()) free_dirs();
    return !dirList.empty();
}

// Adds a directory before those below it, giving for example "C:\", "C:\A\", "C:\A\B\", "C:\C\". A
// path longer than longestPath is left out together with everything under it.
void DirectoryTree::scan_dirs(const std::string& path) {
    if (path.size() > longestPath) return;
    addNewDirectory(path);
    runBusyPass();
    for (const std::string& name : host::findDirectories(path)) scan_dirs(makeDirPath(path + name));
}

void DirectoryTree::addNewDirectory(const std::string& path) {
    dirList.push_back(path);
}

void DirectoryTree::free_dirs() {
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<std::string>().swap(dirList);
}

std::optional<std::string> DirectoryTree::get_dirs(const std::string& root) {
    if (!find_dirs(root)) {
        messageBox("get_dirs():", scanFailed);
        return std::nullopt;
    }
    // Only the copy is cut to the length of the dialog, so findfiles still searches the full
    // dirList.
    std::vector<std::string> offered = dirList;
    if (countOf(offered) >= mostListEntries) {
        offered.resize(mostListEntries);
        messageBox("Too Many Directories", "Only a Partial List of Directories");
    }
    const auto chosen = pickOneDialog("Select a Directory", offered);
    if (!chosen) return std::nullopt;
    return splitPath(offered[*chosen]).directory;
}

std::vector<std::string> DirectoryTree::search(const std::string& pattern) const {
    const WorkingBox note("Building List...");
    std::vector<std::string> hits;
    for (const std::string& directory : dirList) {
        runBusyPass();
        for (const std::string& name : host::findFiles(directory + pattern)) {
            // Scanned directories end in a backslash, so the name can follow directly.
            hits.push_back(directory + name);
            if (hits.size() == mostHits) return hits;
        }
    }
    return hits;
}

std::optional<std::string> DirectoryTree::findfiles(const std::string& root,
                                                    const std::string& pattern) {
    // After a failed scan dirList is empty, so the search finds nothing and the call ends with no
    // answer.
    if (!find_dirs(root)) messageBox("findfile():", scanFailed);
    const std::vector<std::string> hits = search(pattern);
    // search never returns more than mostHits, so a full list may have been cut.
    if (hits.size() == mostHits)
        messageBox("Too Many Files", "Only a Partial List of Files\nNarrow the Search Pattern");
    if (hits.empty()) {
        messageBox("FINDFILE", "No Occurrences of " + pattern + " \nfound in " + root);
        return std::nullopt;
    }
    const auto chosen = pickOneDialog("Files Found", hits, {.position = {1, centered.y}});
    return chosen ? std::optional(hits[*chosen]) : std::nullopt;
}

} // namespace vantry
