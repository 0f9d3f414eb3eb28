// Small text operations on UTF-8 strings, with the program's exact,
// case-sensitive comparisons.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane::common {

bool contains(std::string_view text, std::string_view part);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
// Splits at every occurrence of sep, no limit, no trimming ("a||b" gives
// "a", "", "b"; an empty text gives one empty piece).
std::vector<std::string> splitAll(std::string_view text, std::string_view sep);
// Removes leading and trailing U+0020 only.
std::string trimSpaces(std::string_view text);

// Length of the well-formed UTF-8 sequence at the start of text (1 to 4), or
// 0 when none begins there: overlong forms, encoded surrogates, values above
// U+10FFFF and cut-off sequences are all ill-formed.
std::size_t utf8SequenceLength(std::string_view text);

// Number of Unicode characters (code points) of a UTF-8 text.
std::size_t charCount(std::string_view utf8);
// Up to count characters starting at character index start (0-based).
std::string charSubstr(std::string_view utf8, std::size_t start, std::size_t count);

// Cuts the text to at most maxBytes bytes without splitting a character.
void truncateUtf8(std::string& text, std::size_t maxBytes);

// Reads a number the lenient way: blanks are skipped, reading stops at the
// first character that cannot continue the number, nothing readable gives 0.
// Accepts a sign, digits, one decimal point and an exponent.
double lenientNumber(std::string_view text);
// The text as a number when the whole text (blanks around it allowed) is
// one; nothing otherwise.
std::optional<double> strictNumber(std::string_view text);
// A number in plain decimal form: whole values without fraction ("0",
// "123"), others with their fraction.
std::string plainDecimal(double value);

} // namespace sorvane::common
