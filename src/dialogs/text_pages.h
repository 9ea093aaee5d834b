#pragma once

#include "platform/host/files/file.h"

#include <vector>

namespace vantry {

/// A page of a text file of any size. Only the rows of the page are ever in memory.
class TextPages {
public:
    TextPages(const host::File& text, int rowCount);

    /// Without their line ends. A line of more than 131 characters goes on in the next row.
    const std::vector<std::string>& rows() const { return texts; }

    /// How far down the page is: 0 at the top, 100 once the end is in view.
    int percent() const;

    void toStart() { fill(0); }
    void toEnd() { fill(stepBack(size, height)); }
    void toPercent(int percent) { fill(stepBack(size * percent / 100, height)); }
    void pageUp() { fill(stepBack(top(), height)); }
    /// The last row becomes the first.
    void pageDown() { fill(starts.empty() ? 0 : starts.back()); }
    void lineUp() { fill(stepBack(top(), 1)); }
    /// False at the end of the file.
    bool lineDown();

private:
    int64_t top() const { return starts.empty() ? 0 : starts.front(); }
    int64_t stepBack(int64_t position, int lines) const;
    void fill(int64_t position);

    const host::File& file;
    int64_t size;
    int height;
    std::vector<std::string> texts;
    std::vector<int64_t> starts;
    int64_t end = 0; ///< just after the last row
};

} // namespace vantry
