#include "core/text/numbers.h"

#include "platform/host/text.h"

#include <algorithm>
#include <charconv>

namespace vantry {
namespace {

constexpr size_t longestColumns = 256;

size_t signLength(std::string_view text) {
    return text.starts_with('-') || text.starts_with('+');
}

bool isHexadecimal(std::string_view digits) {
    return equalsIgnoringCase(digits.substr(0, 2), "0x");
}

} // namespace

std::string_view Scanner::upcoming() {
    while (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
    return stopped ? "" : rest;
}

template <class T>
std::optional<T> Scanner::conclude(size_t length, T value) {
    stopped = length == 0;
    if (stopped) return std::nullopt;
    rest.remove_prefix(length);
    ++values;
    return value;
}

std::optional<int> Scanner::integer(size_t width) {
    const std::string_view text = upcoming().substr(0, width);
    const size_t sign = signLength(text);
    size_t end = sign;
    double value = 0;
    for (; end < text.size() && isDigit(text[end]); ++end) value = 10 * value + (text[end] - '0');
    const bool read = end > sign && !isHexadecimal(text.substr(sign));
    return conclude(read ? end : 0, truncated(text.starts_with('-') ? -value : value));
}

std::optional<double> Scanner::real() {
    const std::string_view text = upcoming();
    const std::string_view digits = text.substr(signLength(text));
    double value = 0;
    if (digits.empty() || !(isDigit(digits[0]) || digits[0] == '.') || isHexadecimal(digits))
        return conclude(0, value);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return conclude(error == std::errc() ? end - text.data() : 0,
                    text.starts_with('-') ? -value : value);
}

std::optional<std::string> Scanner::word() {
    const std::string_view text = upcoming();
    const std::string found(text.begin(), std::ranges::find_if(text, isSpace));
    return conclude(found.size(), found);
}

Scanner& Scanner::expect(char c) {
    stopped = !upcoming().starts_with(c);
    if (!stopped) rest.remove_prefix(1);
    return *this;
}

double leadingDouble(std::string_view text) {
    return Scanner(text).real().value_or(0);
}

int leadingInt(std::string_view text) {
    return Scanner(text).integer().value_or(0);
}

int16_t leadingInt16(std::string_view text) {
    return truncated<int16_t>(leadingInt(text));
}

std::string_view columns(std::string_view message, size_t offset, size_t length) {
    return message.substr(std::min(offset, message.size()), length);
}

int substrToInt(std::string_view message, size_t offset, size_t length) {
    return length > longestColumns ? -1 : leadingInt(columns(message, offset, length));
}

double substrToDouble(std::string_view message, size_t offset, size_t length) {
    return length > longestColumns ? -1 : leadingDouble(columns(message, offset, length));
}

bool hasDigit(std::string_view text) {
    return std::ranges::any_of(text, isDigit);
}

} // namespace vantry
