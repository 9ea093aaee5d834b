/*
 * Helpers for texts held as one byte per character: printf-style formatting, ASCII case folding,
 * line handling and conversion to and from Unicode. Both conversions share one table for the bytes
 * from 128 up, read by index one way and searched the other.
 */
#include "platform/host/text.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>

namespace vantry {
namespace {

// The character at index i belongs to byte 128 + i, so the order must not change.
constexpr std::u32string_view upperHalf = U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
                                          U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                                          U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                                          U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(upperHalf.size() == 128);

} // namespace

std::string format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    // Measures only; the pass uses up the argument list, which is therefore started again for the
    // second one.
    const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
    va_end(arguments);

    // A failed measurement is negative and gives an empty text.
    std::string text(std::max(length, 0), '\0');
    va_start(arguments, pattern);
    // The extra one is for the closing null, which lands on the string's own terminator; without
    // it the last character would be lost.
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    va_end(arguments);
    return text;
}

std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = upperCase(c);
    return upper;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return upperCase(x) == upperCase(y); });
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        lines.emplace_back(text.substr(0, end));
        // A last line without a newline has end at the size, and stepping one further would
        // overrun the view.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string withCrLf(std::string_view text) {
    std::string converted;
    for (const char c : text) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

char32_t unicodeOf(char c) {
    // A plain char may be signed, which would make the index below negative.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 128 ? byte : upperHalf[byte - 128];
}

std::optional<std::string> fromUtf8(std::string_view text) {
    std::string converted;
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        const int length = std::max(std::countl_one(lead), 1);
        if (lead < 128) {
            converted += text.front();
        } else {
            // A sequence cut off by the end of the text is refused before its bytes are taken.
            if (length > countOf(text)) return std::nullopt;
            // Keeps the lead byte's payload bits. For "é", C3 A9, length is 2 and the code starts
            // as 3; the next byte makes it 0xE9, found at index 2, so byte 130 is added.
            char32_t code = lead & (0x7FU >> length);
            for (const char next : text.substr(1, length - 1)) code = code << 6 | (next & 0x3F);
            const size_t place = upperHalf.find(code);
            if (place == std::u32string_view::npos) return std::nullopt;
            converted += static_cast<char>(128 + place);
        }
        text.remove_prefix(length);
    }
    return converted;
}

} // namespace vantry
