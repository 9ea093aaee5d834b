#include "dialogs/text_pages.h"

#include "platform/host/text.h"

#include <algorithm>

namespace vantry {
namespace {

constexpr size_t longestRow = 131;

/// How far back a line's start is looked for, so that a file without line ends still pages.
constexpr int64_t searchReach = 4096;

} // namespace

TextPages::TextPages(const host::File& text, int rowCount)
    : file(text), size(text.size()), height(rowCount) {
    toStart();
}

int TextPages::percent() const {
    return end >= size ? 100 : static_cast<int>(top() * 100 / size);
}

bool TextPages::lineDown() {
    if (end >= size || starts.size() < 2) return false;
    fill(starts[1]);
    return true;
}

int64_t TextPages::stepBack(int64_t position, int lines) const {
    for (; lines > 0 && position > 0; --lines) {
        // The byte just before a line is the end of the previous one, not its start.
        const int64_t from = std::max<int64_t>(position - 1 - searchReach, 0);
        const size_t lineFeed = file.read(from, position - 1 - from).value_or("").rfind('\n');
        position = lineFeed == std::string::npos ? from : from + static_cast<int64_t>(lineFeed) + 1;
    }
    return position;
}

void TextPages::fill(int64_t position) {
    texts.clear();
    starts.clear();
    for (end = position; countOf(texts) < height && end < size;) {
        std::string row = file.read(end, longestRow + 2).value_or("");
        if (row.empty()) break;
        const size_t lineFeed = row.find('\n');
        row.resize(lineFeed == std::string::npos ? std::min(row.size(), longestRow) : lineFeed + 1);
        starts.push_back(end);
        end += countOf(row);
        row.erase(row.find_last_not_of("\r\n") + 1);
        texts.push_back(row);
    }
}

} // namespace vantry
