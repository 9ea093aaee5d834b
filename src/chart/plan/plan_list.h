#pragma once

#include "core/records/record_file.h"
#include "dialogs/list_dialogs.h"
#include "platform/gui/forms/boxes.h"

namespace vantry {

/// What a save does when the file cannot be written, as on a full disk. The file stays as it was
/// and the list keeps its change for the next save, which writes it all. During the run a box says
/// so; the exit sequence reports it on the text screen and goes on with its other files.
enum class WriteFailure { ShowsBox, Reported };

/// Which way the display flags and the marks of a pick-many list are copied.
enum class MarkDirection { FromDisplay, ToDisplay };

/// The survey lines or the sampling sites, in the order in which they were added, with the file
/// that holds them one after the other. Positions count from 0 at the first. Dialogs see only the
/// first hundred; the list itself has no limit.
template <class Rec>
class PlanList {
public:
    /// The module and the noun are those that the message of a failed write names.
    PlanList(const char* fileName, const char* module, const char* noun)
        : path(fileName),
          writeFailed(format("Write failed 0 in %s at %s %d\n", module, noun, __LINE__)) {}

    std::vector<Rec> records;

    /// Reads the file, but only while the list is empty, and hands each record to `append`. A
    /// record that is cut short is dropped, and the file is then kept as it is, unless there is
    /// new work to save.
    void load(void (*append)(const Rec&)) {
        if (!records.empty()) return;
        RecordReader reader(path);
        // A missing file is an empty list, but one that is there and cannot be read, or a link
        // that may not be followed, is the operator's to mend.
        reportIfRefused(path, reader.failure());
        for (Rec record{}; reader.readRecord(record) == status::Ok;) append(record);
        file.noteLoad(path, reader.endedWhole(), image());
    }

    bool save(WriteFailure onFailure) {
        const SaveOutcome saved = file.save(path, image(), writeFailed);
        unsaved = !saved;
        if (unsaved && onFailure == WriteFailure::ShowsBox)
            messageBox(path,
                       "Could not be saved: " + whyNotWritten(saved.result) +
                           "\nThe change is kept, and saved with the next one or at the exit.");
        return saved;
    }

    /// Whether the last save failed, so that the file lacks what the list holds.
    bool lastSaveFailed() const { return unsaved; }

    void add(Rec record) {
        record.prev = record.next = 0;
        records.push_back(record);
    }

    /// False when there is no such record in the list.
    bool remove(const Rec* record) {
        const auto found =
            std::ranges::find_if(records, [&](const Rec& r) { return &r == record; });
        if (found == records.end()) return false;
        records.erase(found);
        return true;
    }

    /// Hands each record whose mark is '+' to `remove`, which takes it out of the list; the marks
    /// stand for the records from the first on.
    void removeMarked(std::string_view marks, bool (*remove)(const Rec*)) {
        // From the last, so that the positions still to come stay where they were.
        for (int i = std::min(count(), countOf(marks)) - 1; i >= 0; --i)
            if (marks[i] == markOf(true)) remove(&records[i]);
    }

    Rec* last() { return records.empty() ? nullptr : &records.back(); }

    int count() const { return countOf(records); }

    /// Null when there is none at that position.
    Rec* at(int position) {
        return position >= 0 && position < count() ? &records[position] : nullptr;
    }

    /// Null when there is none.
    Rec* findByName(std::string_view name) {
        const auto found =
            std::ranges::find(records, name, [](const Rec& r) { return r.name.str(); });
        return found == records.end() ? nullptr : &*found;
    }

    /// The names of the records that dialogs see.
    std::vector<std::string> names() const {
        std::vector<std::string> texts(listed());
        for (int i = 0; i < listed(); ++i) texts[i] = records[i].name.str();
        return texts;
    }

    /// Marks are '+' or ' ', one for each record that dialogs see; any display flag but 0 is
    /// marked, and a mark stores 1. Answers how many records it went through.
    int syncMarks(std::string& marks, MarkDirection direction) {
        if (direction == MarkDirection::FromDisplay) marks.resize(listed());
        const int visited = std::min(listed(), countOf(marks));
        for (int i = 0; i < visited; ++i) {
            if (direction == MarkDirection::FromDisplay)
                marks[i] = markOf(records[i].display != 0);
            else
                records[i].display = marks[i] == markOf(true) ? 1 : 0;
        }
        return visited;
    }

private:
    int listed() const { return std::min(count(), mostListEntries); }

    std::string image() const {
        std::string bytes;
        for (const Rec& record : records) bytes += bytesOf(record);
        return bytes;
    }

    const char* path;
    std::string writeFailed;
    DataFile file;
    bool unsaved = false;
};

} // namespace vantry
