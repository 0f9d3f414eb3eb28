// The scripts the program runs in the page. Each is a constant: nothing the
// page, the address or the boxes hold is ever pasted into one. The few
// values they take (an element id the program chose, scroll coordinates)
// go in as JSON literals. Every script catches its own errors and answers
// with one JSON text, read by pagescript/PageAnswer.h:
//   {"ok":true,"v":<value or null>}   or   {"ok":false}
// Strings in the answer are well-formed UTF-16 (a lone surrogate of the page
// becomes U+FFFD). The page can still tamper with what the script uses
// (JSON.stringify, a cell's innerText), so the answer is untrusted text.
#pragma once

#include <string>

namespace sorvane::pagescript::scripts {

std::string elementText(const std::string& id);
std::string bodyText();
std::string scrollHeight();
std::string scrollWindowTo(long long x, long long y);
// [[["cell", ...], ...rows], ...tables], tables in document order. A row
// or cell that throws when read answers {"ok":false,"unreadable":true}.
std::string tables();
// The member rows of all tables together (each table's rows after its
// first); no cell text.
std::string memberRowCount();

} // namespace sorvane::pagescript::scripts
