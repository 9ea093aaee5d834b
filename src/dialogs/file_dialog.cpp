/*
 * Runs the form in which the operator puts together a file path from a drive, a directory and a
 * name. The three fields hold the state: the list and search buttons write their result into them,
 * and fullPath joins them again. Typed drives and directories are checked by field callbacks, and
 * Accept passes through judge, which decides by the FileMode whether the loop ends. Directory
 * scans are kept in a DirectoryTree for the life of one dialog.
 */
#include "dialogs/file_dialog.h"

#include "core/system/critical_error.h"
#include "core/text/strings.h"
#include "dialogs/drive_picker.h"
#include "dialogs/form_helpers.h"
#include "platform/gui/events.h"
#include "platform/host/files/drives.h"

namespace vantry {
namespace {

enum Item {
    Drive,
    Directory,
    List,
    Accept,
    Reset,
    Cancel,
    Help,
    Find,
    DriveField,
    DirectoryField,
    NameField,
    ItemCount
};

// Outlives the dialog, so the drive picker opens next time on the drive it answered last. A drive
// typed into the field does not change it.
int lastDrive = host::currentDrive;

bool isPattern(std::string_view path) {
    return contains(path, '*') || contains(path, '?');
}

// Works on a form that it does not own; selectFile keeps the form alive until run returns.
class FileDialog {
public:
    FileDialog(FormRecord& loaded, FileMode fileMode, size_t longestAllowed)
        : form(loaded), mode(fileMode), longest(longestAllowed) {
        // The callbacks hold `this`, so the form may run only while this object exists and stays
        // in place.
        form.edit(DriveField).callback = [this](FormItem&) { return confirmDrive(); };
        form.edit(DirectoryField).callback = [this](FormItem&) { return confirmDirectory(); };
    }

    // Leaves the loop on Esc, Cancel, or a verdict other than Again. Every other button changes
    // the fields or shows a box, and then the form runs again.
    std::optional<std::string> run(const std::string& proposed) {
        showPath(proposed);
        form.focus = {NameField, countOf(form.text(NameField)), true};
        const OpenForm shown(form, upperLeft);
        for (;;) {
            switch (runForm(form)) {
            case escaped:
            case Cancel: return std::nullopt;
            case Drive: pickDrive(); break;
            case Directory: pickDirectory(); break;
            case List: listMatches(); break;
            case Find: findOnDrive(); break;
            case Reset: showPath(proposed); break;
            case Help: messageBox(shortName, "You are Beyond Help"); break;
            case Accept:
                if (const Verdict verdict = judge(); verdict != Verdict::Again)
                    return verdict == Verdict::Accepted ? std::optional(fullPath()) : std::nullopt;
                break;
            default: break;
            }
        }
    }

private:
    enum class Verdict { Accepted, Abandoned, Again };

    // Fills the gaps of a partial path. Without a drive it takes the current one, and without a
    // directory the current directory, but only on the current drive: with C: current, "D:X.DAT"
    // shows the root of D:, because the current directory belongs to C:.
    void showPath(const std::string& path) {
        PathParts parts = splitPath(path);
        const PathParts here = splitPath(currentDir());
        if (parts.drive.empty()) parts.drive = here.drive;
        if (parts.directory.empty())
            parts.directory = parts.drive == here.drive ? here.directory : "\\";
        form.setText(DriveField, parts.drive);
        form.setText(DirectoryField, parts.directory);
        form.setText(NameField, parts.fileName());
    }

    // makeDirPath supplies the backslash between directory and name, so "C:", "\DATA" and "X.DAT"
    // give "C:\DATA\X.DAT".
    std::string fullPath() const {
        return form.text(DriveField) + makeDirPath(form.text(DirectoryField)) +
               baseName(form.text(NameField));
    }

    void changeDrive(const std::string& drive) {
        // A directory belongs to its drive, so another drive starts at its root. The comparison
        // uses `given`, the earlier text, because after typing form.text already holds the new
        // drive.
        if (!equalsIgnoringCase(drive, form.items[DriveField].given))
            form.setText(DirectoryField, "\\");
        form.setText(DriveField, drive);
    }

    void pickDrive() {
        lastDrive = selectDrive(driveText(lastDrive));
        changeDrive(driveText(lastDrive));
    }

    void pickDirectory() {
        // Without a choice the directory field keeps its text.
        if (const auto directory = tree.get_dirs(form.text(DriveField)))
            form.setText(DirectoryField, *directory);
    }

    void listMatches() {
        flushEvents();
        // A name without wildcards has nothing to list, and Existing mode offers no lists.
        if (mode == FileMode::Existing || !isPattern(fullPath())) return;
        // The answer is a full path, so showPath replaces all three fields. The pattern gives way
        // to a real name, which the next Accept can take.
        if (const auto chosen = tree.selectListedFile(fullPath())) showPath(*chosen);
    }

    void findOnDrive() {
        const auto hit = tree.findfiles(form.text(DriveField), form.text(NameField));
        if (!hit) return;
        form.setText(DirectoryField, splitPath(*hit).directory);
        // In Existing mode the hit only supplies the directory, and the name stays as typed.
        if (mode != FileMode::Existing) form.setText(NameField, baseName(*hit));
    }

    /// Says why a field was refused and gives it its last text back.
    int refuse(Item field, const std::string& title, std::string_view reason) {
        messageBox(title, reason);
        form.setText(field, std::string(form.items[field].given));
        return Consumed;
    }

    // Brings the typed drive into the form that listDrives uses before the exact comparison: "d"
    // becomes "D:", and an empty field becomes "C:".
    int confirmDrive() {
        std::string drive = squeezeBlanks(upperCase(form.text(DriveField)));
        if (drive.empty()) drive = "C:";
        if (!drive.ends_with(':')) drive += ':';
        if (std::ranges::count(listDrives(), drive) == 0)
            return refuse(DriveField, drive, "No such Drive");
        changeDrive(drive);
        return NotHandled;
    }

    int confirmDirectory() {
        const std::string directory = squeezeBlanks(upperCase(form.text(DirectoryField)));
        // The directory is tested on the drive now in the form, so a change of drive has to be
        // settled first.
        const std::string path = form.text(DriveField) + directory;
        if (!host::isDirectory(path)) return refuse(DirectoryField, path, "Does Not Exist!");
        form.setText(DirectoryField, makeDirPath(directory));
        return NotHandled;
    }

    // The order of the checks matters: length first, then the state of the drive, then what the
    // mode asks of the file. Again returns to the form, while Abandoned ends the dialog without a
    // path.
    Verdict judge() {
        const std::string path = fullPath();
        if (path.size() > longest) {
            messageBox(shortName, format("The path is longer than %zu characters", longest));
            return Verdict::Again;
        }
        // An error left from earlier would otherwise be blamed on this search.
        clearCriticalError();
        const bool fileExists = !host::findFiles(path).empty();
        // Asked before fileExists is used, because a drive that was not ready must not pass for a
        // missing file.
        if (reportCriticalError()) return Verdict::Again;

        // Refusing to replace the file gives up the whole dialog, just as Cancel does.
        if (mode == FileMode::Write && fileExists &&
            !questionBox(path, "Already exists, do you want to replace it?"))
            return Verdict::Abandoned;
        // AnyName has passed only the length and drive checks by now.
        if (mode == FileMode::Write || mode == FileMode::AnyName) return Verdict::Accepted;
        // Open and Existing are left. For them a pattern counts as existing when at least one file
        // matches it.
        if (!fileExists) {
            messageBox("Warning, This file does not exist.", path);
            return Verdict::Again;
        }
        // Existing accepts even a pattern that has a match, while Open goes on to list the matches
        // and lets the operator accept the chosen name afterwards.
        if (mode == FileMode::Existing || !isPattern(path)) return Verdict::Accepted;
        listMatches();
        // The next Directory or Find scans the drive afresh.
        tree.free_dirs();
        return Verdict::Again;
    }

    FormRecord& form;
    FileMode mode;
    size_t longest;
    DirectoryTree tree;
};

} // namespace

std::optional<std::string> selectFile(std::string_view proposed, std::string_view title,
                                      FileMode mode, size_t longest) {
    auto form = loadFormFile("path20.frf", ItemCount);
    if (!form) return std::nullopt;
    form->setTitle(title);
    // The proposed path is put in capitals once, so Reset brings back the same capitals.
    return FileDialog(*form, mode, longest).run(upperCase(proposed));
}

} // namespace vantry
