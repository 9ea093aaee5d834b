/*
 * Small text helpers that take views and answer new strings, so the caller's text is left as it
 * was. The character replacements all end in blankChars, and squeezeBlanks builds on splitWords,
 * which takes its words from a Scanner.
 */
#include "core/text/strings.h"

#include "core/text/numbers.h"
#include "platform/host/text.h"

#include <algorithm>

namespace vantry {

std::string blankChars(std::string_view text, std::string_view set, char replacement) {
    std::string result(text);
    for (char& c : result)
        if (contains(set, c)) c = replacement;
    return result;
}

std::string replaceChar(std::string_view text, char c, char replacement) {
    return blankChars(text, {&c, 1}, replacement);
}

std::string blankChar(std::string_view text, char c) {
    return replaceChar(text, c, ' ');
}

std::string insertChar(std::string_view text, int position, char c) {
    // With "abc" and 'x', position 9 is clamped to 3 and gives "abcx", and -2 gives "xabc"; insert
    // itself throws for a position past the end.
    return std::string(text).insert(std::clamp(position, 0, countOf(text)), 1, c);
}

std::string cutAtNewline(std::string_view text) {
    // Without a newline, find answers npos and substr takes the whole text.
    return std::string(text.substr(0, text.find('\n')));
}

std::string padBlanks(std::string_view text, size_t width) {
    std::string padded(text);
    padded.resize(width, ' ');
    return padded;
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    Scanner scanner(text);
    while (auto word = scanner.word()) words.push_back(std::move(*word));
    return words;
}

std::string squeezeBlanks(std::string_view text) {
    std::string squeezed;
    for (const std::string& word : splitWords(text))
        squeezed += squeezed.empty() ? word : ' ' + word;
    return squeezed;
}

} // namespace vantry
