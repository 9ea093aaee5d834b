#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// Numbers are plain decimals: "nan", "inf" and hexadecimal are not numbers here.
namespace vantry {

/// Cut towards zero, and held within the type's range. What is not a number gives 0.
template <std::integral T = int>
T truncated(double value) {
    using Limits = std::numeric_limits<T>;
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    return std::isnan(value) ? T{0} : static_cast<T>(value);
}

/// Takes a text apart from the left. Each read skips the white space before it, and once one has
/// failed, all that follow fail too.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest(text) {}

    /// At most `width` characters, the sign included.
    std::optional<int> integer(size_t width = std::string_view::npos);
    std::optional<double> real();
    std::optional<std::string> word();
    Scanner& expect(char c);

    /// How many values have been read.
    int count() const { return values; }
    bool failed() const { return stopped; }

private:
    std::string_view upcoming();
    template <class T>
    std::optional<T> conclude(size_t length, T value);

    std::string_view rest;
    int values = 0;
    bool stopped = false;
};

/// The number at the start of a text; 0 when there is none.
double leadingDouble(std::string_view text);
int leadingInt(std::string_view text);
int16_t leadingInt16(std::string_view text);

/// The characters from a column on, as far as the message goes.
std::string_view columns(std::string_view message, size_t offset, size_t length);

/// The number in those columns, 0 when there is none, -1 for a length above 256.
int substrToInt(std::string_view message, size_t offset, size_t length);
double substrToDouble(std::string_view message, size_t offset, size_t length);

bool hasDigit(std::string_view text);

} // namespace vantry
