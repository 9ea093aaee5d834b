#pragma once

#include <algorithm>
#include <string>

namespace vantry {

/// A text field of a stored record. What a file put there need not be terminated.
template <size_t Size>
struct FixedText {
    static constexpr size_t longest = Size - 1;

    char bytes[Size];

    std::string str() const { return {bytes, std::find(bytes, bytes + longest, '\0')}; }

    /// Cuts a text that is too long.
    void assign(std::string_view text) {
        std::fill_n(bytes, Size, '\0');
        text.copy(bytes, longest);
    }

    bool operator==(const FixedText& other) const { return str() == other.str(); }
};

} // namespace vantry
