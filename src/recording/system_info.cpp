#include "recording/system_info.h"

#include "core/records/far_data.h"
#include "dialogs/file_dialog.h"
#include "dialogs/text_viewer.h"
#include "platform/host/files/drives.h"
#include "platform/host/process.h"

#include <cinttypes>

namespace vantry {
namespace {

constexpr int64_t pageSize = 16384;
constexpr int64_t paragraph = 16;

struct MemoryBlock {
    bool free;
    int64_t paragraphs;
};

/// The machine's memory as a chain of three blocks, in paragraphs of 16 bytes: in use by programs,
/// free but holding caches that are given up on demand, and never touched since the start.
std::array<MemoryBlock, 3> memoryChain() {
    const host::MemoryFigures memory = host::memoryFigures();
    const int64_t untouched = std::min(memory.unused, memory.available);
    return {{{false, (memory.total - memory.available) / paragraph},
             {true, (memory.available - untouched) / paragraph},
             {true, untouched / paragraph}}};
}

std::string listFreeBlocks() {
    const auto chain = memoryChain();
    std::string text;
    uint64_t segment = 1;
    for (const MemoryBlock& block : chain) {
        if (block.free && block.paragraphs > 0)
            text +=
                format("Block at %04" PRIx64 "h: owner: 0000h  size: %" PRId64 " bytes (free)%s.\n",
                       segment, block.paragraphs * paragraph,
                       &block == &chain.back() ? " (last_block)" : "");
        segment += block.paragraphs + 1;
    }
    return text;
}

/// The expanded-memory lines tell of the computer's own memory in pages of 16 KB: "total" is all of
/// it, "free" what programs could still have without anything being swapped out, "error" is 1 when
/// the figures could not be read, and the "handle count" is the number of files Vantry holds open.
int systemStatus(const FormItem& /*button*/) {
    const host::MemoryFigures memory = host::memoryFigures();
    std::string text =
        format("EMS total=%" PRId64 "\nEMS free=%" PRId64 "\nEMS error=%d\nEMS handle count=%d\n",
               memory.total / pageSize, memory.available / pageSize, memory.total == 0 ? 1 : 0,
               host::openFileCount());
    if (const auto space = host::freeSpace(host::currentDrive))
        text += format("Current drive free=%" PRIu64 "\n", *space);
    messageBox("SYSTEM STATUS", text, upperLeft);
    return 0;
}

/// Shows a text file of the current directory that the operator picks.
int pickTextFile(const FormItem& /*button*/) {
    const auto path = selectFile(currentDir() + "*.txt", "Enter File Name", FileMode::Open);
    return path ? viewTextFile(*path) : 0;
}

int memoryReport(const FormItem& /*button*/) {
    messageBox("Memory Report", listFreeBlocks(), upperLeft);
    return 0;
}

} // namespace

void showSystemInfo() {
    enum Item { Status, TextFiles, Memory, ItemCount };
    auto form = loadFormFile("sysinfo.frf", ItemCount);
    if (!form) return;

    form->edit(Status).callback = systemStatus;
    form->edit(TextFiles).callback = pickTextFile;
    form->edit(Memory).callback = memoryReport;
    const FrozenScreen frozen;
    const OpenForm shown(*form, {32, 32});
    runForm(*form);
}

int pickTextFileMenu(const FormItem& menuItem) {
    return pickTextFile(menuItem);
}

int64_t sumFreeBlocks() {
    int64_t sum = 0;
    for (const MemoryBlock& block : memoryChain())
        if (block.free) sum += block.paragraphs * paragraph;
    return sum;
}

} // namespace vantry
