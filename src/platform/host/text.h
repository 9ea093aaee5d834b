#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts inside Vantry are bytes of code page 437, as they are in its files.
namespace vantry {

/// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr char upperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

std::string upperCase(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

constexpr bool contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}
constexpr bool contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

/// The lines of a text. A closing newline does not start another line.
std::vector<std::string> splitLines(std::string_view text);

/// The text as text files and printers take it, with CR LF for every newline.
std::string withCrLf(std::string_view text);

char32_t unicodeOf(char c);

/// Nothing when the text holds a character that the code page lacks.
std::optional<std::string> fromUtf8(std::string_view text);

/// The size of a container as the int that items, rows and pixels are counted in.
template <class Container>
constexpr int countOf(const Container& container) {
    return static_cast<int>(std::size(container));
}

} // namespace vantry
