#include "results/SheetText.h"

#include "common/Text.h"
#include "results/SheetCells.h"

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

} // namespace sorvane::results
