/*
 * Keeps a tab-separated sheet from being evaluated as formulas. A first pass stops at the first
 * cell that begins with "=", "+", "-" or "@"; if there is none, the sheet comes back as it was.
 * Otherwise a second pass rebuilds the text, wraps those cells as ="..." and copies every
 * separator byte as it stands.
 */
#include "results/SheetCells.h"

#include <string_view>

namespace sorvane::results {
namespace {

// TAB, CR and LF each end a cell, so a CR LF pair leaves an empty cell between them, which is
// copied as nothing.
bool endsACell(char c) {
    return c == '\t' || c == '\r' || c == '\n';
}

bool looksLikeAFormula(std::string_view cell) {
    return !cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@');
}

} // namespace

std::string KeepCellsAsText(std::string sheet) {
    // Most sheets hold no such cell: they go back without a copy.
    const std::string_view text(sheet);
    bool any = false;
    // Adding one to end steps over the separator, and the loop stops at the first cell that looks
    // like a formula.
    for (std::size_t start = 0; start < text.size() && !any;) {
        std::size_t end = start;
        while (end < text.size() && !endsACell(text[end])) {
            ++end;
        }
        any = looksLikeAFormula(text.substr(start, end - start));
        start = end + 1;
    }
    if (!any) {
        return sheet;
    }
    std::string out;
    out.reserve(sheet.size() + sheet.size() / 8);
    std::size_t start = 0;
    // "<=" lets a text that ends in a separator produce its final empty cell. With start equal to
    // the size, the cell is empty and the loop ends.
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !endsACell(text[end])) {
            ++end;
        }
        const std::string_view cell = text.substr(start, end - start);
        if (looksLikeAFormula(cell)) {
            out += "=\"";
            // Example: -x"y becomes ="-x""y", and =A1 becomes ="=A1".
            for (char c : cell) {
                out += c;
                if (c == '"') {
                    out += '"';
                }
            }
            out += '"';
        } else {
            out.append(cell);
        }
        if (end < text.size()) {
            out += text[end];
        }
        start = end + 1;
    }
    return out;
}

} // namespace sorvane::results
