// Character-wise access to UTF-8 text for the fakes that act like a user
// typing: one code point at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvane::fake {

// The code points of a UTF-8 text; a byte that does not start a well-formed
// sequence gives U+FFFD.
std::vector<char32_t> codePoints(std::string_view utf8);
std::string toUtf8(char32_t c);
// Removes the last character (not the last byte) of a UTF-8 text.
void popLastChar(std::string& utf8);

} // namespace sorvane::fake
