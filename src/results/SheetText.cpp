#include "results/SheetText.h"

#include "common/Text.h"

#include <string_view>

namespace sorvane::results {
namespace {

// "。" in UTF-8.
constexpr unsigned char kFullStop0 = 0xE3;
constexpr unsigned char kFullStop1 = 0x80;
constexpr unsigned char kFullStop2 = 0x82;

// One pass over the text: "," becomes a TAB, "。" becomes fullStopReplacement.
// Card files of thousands of groups pass through here on every conversion,
// so unchanged runs are copied in blocks rather than byte by byte.
std::string convertCardText(std::string_view text, std::string_view fullStopReplacement) {
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 2);
    const char* const end = text.data() + text.size();
    const char* run = text.data();
    const char* p = run;
    while (p < end) {
        const auto ch = static_cast<unsigned char>(*p);
        if (ch == ',') {
            out.append(run, p);
            out.push_back('\t');
            run = ++p;
        } else if (ch == kFullStop0 && end - p >= 3 && static_cast<unsigned char>(p[1]) == kFullStop1 &&
                   static_cast<unsigned char>(p[2]) == kFullStop2) {
            out.append(run, p);
            out.append(fullStopReplacement);
            p += 3;
            run = p;
        } else {
            ++p;
        }
    }
    out.append(run, end);
    out.append("\r\n");
    return out;
}

} // namespace

std::string MailSheetText(std::string_view cardText, std::string_view mailDomain) {
    // The commas turn into TABs after the full stops have become addresses,
    // so a comma in the mail domain would become a TAB as well.
    std::string address = "@";
    address.append(mailDomain);
    address = common::replaceAll(address, ",", "\t");
    return KeepCellsAsText(convertCardText(cardText, address));
}

std::string NumberSheetText(std::string_view cardText) {
    return KeepCellsAsText(convertCardText(cardText, ""));
}

namespace {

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
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !endsACell(text[end])) {
            ++end;
        }
        const std::string_view cell = text.substr(start, end - start);
        if (looksLikeAFormula(cell)) {
            out += "=\"";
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
