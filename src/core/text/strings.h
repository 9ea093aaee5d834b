#pragma once

#include <string>
#include <vector>

namespace vantry {

/// Every character of the set replaced.
std::string blankChars(std::string_view text, std::string_view set, char replacement = ' ');
std::string replaceChar(std::string_view text, char c, char replacement);
std::string blankChar(std::string_view text, char c);

/// A position outside the text counts as its nearer end.
std::string insertChar(std::string_view text, int position, char c);

std::string cutAtNewline(std::string_view text);

/// Filled with blanks, or cut, to exactly that width.
std::string padBlanks(std::string_view text, size_t width);

std::vector<std::string> splitWords(std::string_view text);

/// The words, with one blank between each two.
std::string squeezeBlanks(std::string_view text);

} // namespace vantry
