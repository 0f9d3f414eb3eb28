#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvane::pagescript {

// Mends what a JSON answer may carry that a strict JSON reader refuses as a
// whole, though only one value is odd: a lone UTF-16 surrogate escape and
// bytes that are not UTF-8 become U+FFFD, and a number too large for a
// double (outside any string) becomes a string of its own text. Nothing when
// there was nothing to mend, so the common answer is not copied.
std::optional<std::string> RepairedAnswerText(std::string_view json);

} // namespace sorvane::pagescript
