// Sheet cells that a spreadsheet program would take for a formula. A member's
// name is page text: "=HYPERLINK(...)" or "@SUM(...)" in a tab-separated
// sheet would be evaluated when the sheet is opened.
#pragma once

#include <string>

namespace sorvane::results {

// The sheet text (cells separated by TAB, rows ended by CR LF) with every
// cell that begins with "=", "+", "-" or "@" written as a formula that gives
// just its text: ="<the text, each '"' doubled>". LibreOffice and Excel
// show the cell's text as it is, and nothing in it is evaluated. Every other
// cell keeps its bytes; a text without such a cell comes back unchanged. A
// cell cannot begin with a TAB or a CR: those end a cell (a CR also when no
// LF follows it).
std::string KeepCellsAsText(std::string sheet);

} // namespace sorvane::results
