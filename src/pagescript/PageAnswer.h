// Reading the engine's answers to the program's page scripts. The browser
// adapter runs a script and passes its raw answer text here; nothing else in
// the program parses an answer.
//
// Every script answers with one JSON text:
//   {"ok":true,"v":<value>}   the read worked; a null value means the page
//                              has no such thing ("not there")
//   {"ok":false}              the script failed inside the page
//   {"ok":false,"unreadable":true}
//                             a row or cell the page has could not be read
// Keys may come in any order; other keys are ignored.
//
// Page texts are untrusted and the page can tamper with the script's
// environment, so the answer is too: any bytes, any size, any nesting. What
// can be repaired cell by cell is repaired, so that one odd member name does
// not lose the whole list: a lone UTF-16 surrogate escape and bytes that are
// not UTF-8 become U+FFFD, NUL is kept, a number in place of a text becomes
// its digits as written, any other non-text cell (null, true, an array or
// object) becomes an empty cell, a row or table that is not an array becomes
// an empty one. Anything else (broken JSON, another envelope, a value of the
// wrong kind) is Malformed. An answer longer than kMaxAnswerBytes is not
// parsed at all: TooLarge. Never throws.
#pragma once

#include "platform/Browser.h"
#include "platform/PageRead.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace sorvane::pagescript {

// The longest answer the program reads: 4 MiB. The tables answer of a page
// of 3000 members is about 275 KiB, so this is some fifteen times that. The
// parser's memory grows with the answer; at this size its worst shapes (a
// row of nothing but one-digit cells, or rows without cells) hold at most
// about 96 MiB at once (bench/read_write_bench.cpp measures it), where an
// answer of any size could exhaust the memory. The browser adapter refuses a
// longer answer before it copies it.
inline constexpr std::size_t kMaxAnswerBytes = std::size_t{4} << 20;

// A text value (an element's or the body's innerText).
platform::PageRead<std::string> ParseTextAnswer(std::string_view answer);
// A whole number; a fraction is rounded to nearest, a value beyond the
// 64-bit range is Malformed.
platform::PageRead<long long> ParseIntegerAnswer(std::string_view answer);
// Whether a script that returns no value of interest ran to its end.
platform::PageRead<bool> ParseDoneAnswer(std::string_view answer);
// [[["cell", ...], ...rows], ...tables]: the cell texts of every table.
platform::PageRead<platform::TablesSnapshot> ParseTablesAnswer(std::string_view answer);

} // namespace sorvane::pagescript
