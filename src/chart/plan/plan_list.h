#pragma once

#include "core/records/record_file.h"
#include "core/system/program.h"
#include "dialogs/list_dialogs.h"

namespace vantry {

/// The survey lines or the sampling sites, with the file that holds them one after the other.
/// Dialogs see only the first hundred; the list itself has no limit.
template <class Rec>
class PlanList {
public:
    /// The module and the noun are those that the message of a failed write names.
    PlanList(const char* fileName, const char* module, const char* noun)
        : path(fileName),
          writeFailed(format("Write failed 0 in %s at %s %d\n", module, noun, __LINE__)) {}

    std::vector<Rec> records;

    /// Reads the file, but only while the list is empty. A record that is cut short is dropped, and
    /// the file is then kept as it is, unless there is new work to save.
    void load() {
        if (!records.empty()) return;
        RecordReader reader(path);
        for (Rec record{}; reader.readRecord(record) == status::Ok;) add(record);
        file.noteLoad(path, reader.endedWhole(), image());
    }

    /// Prints what went wrong.
    bool save() { return file.save(path, image(), writeFailed); }

    /// For the dialogs: a plan that can no longer be saved ends the program.
    void saveOrExit() {
        if (file.save(path, image(), "").result == host::SaveResult::WriteFailed)
            navExit(writeFailed);
    }

    void add(Rec record) {
        record.prev = record.next = 0;
        records.push_back(record);
    }

    /// Null when there is none.
    Rec* findByName(std::string_view name) {
        const auto found =
            std::ranges::find(records, name, [](const Rec& r) { return r.name.str(); });
        return found == records.end() ? nullptr : &*found;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> texts(listed());
        for (int i = 0; i < listed(); ++i) texts[i] = records[i].name.str();
        return texts;
    }

    std::string displayMarks() const {
        std::string marks;
        for (int i = 0; i < listed(); ++i) marks += markOf(records[i].display != 0);
        return marks;
    }

    void setDisplayMarks(std::string_view marks) {
        for (int i = 0; i < std::min(listed(), countOf(marks)); ++i)
            records[i].display = marks[i] == markOf(true) ? 1 : 0;
    }

    void deleteMarked(std::string_view marks) {
        for (int i = std::min(listed(), countOf(marks)) - 1; i >= 0; --i)
            if (marks[i] == markOf(true)) records.erase(records.begin() + i);
    }

private:
    int listed() const { return std::min(countOf(records), mostListEntries); }

    std::string image() const {
        std::string bytes;
        for (const Rec& record : records) bytes += bytesOf(record);
        return bytes;
    }

    const char* path;
    std::string writeFailed;
    DataFile file;
};

} // namespace vantry
