// Group number, name and member count from untrusted page texts and
// addresses, the scroll target from the body text, and the file name made
// from them. Each is compared with a plain reference or checked for the
// property the rest of the program relies on.
#include "FuzzSupport.h"
#include "common/FileNames.h"
#include "extract/MemberCountText.h"
#include "extract/ScrollTarget.h"
#include "page/GroupTitle.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace sorvane;

namespace {

constexpr std::string_view kForbidden = "/\\<>:|*";

std::string withoutAny(std::string_view text, std::string_view removed) {
    std::string out;
    for (char c : text) {
        if (removed.find(c) == std::string_view::npos)
            out += c;
    }
    return out;
}

// What lies after the first sep up to the next one (or the end); nothing
// without sep.
std::optional<std::string> afterFirst(std::string_view text, std::string_view sep) {
    const std::size_t at = text.find(sep);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = text.substr(at + sep.size());
    return std::string(rest.substr(0, rest.find(sep)));
}

std::string cutAt(const std::string& text, char c) {
    return text.substr(0, text.find(c));
}

void checkFileName(std::string_view stem, std::string_view suffix) {
    const std::string name = common::safeFileName(stem, suffix);
    FUZZ_CHECK(!name.empty() && name != "." && name != "..");
    FUZZ_CHECK(name.size() <= 255);
    FUZZ_CHECK(name.find('/') == std::string::npos);
    FUZZ_CHECK(name.find('\0') == std::string::npos);
    for (unsigned char c : name)
        FUZZ_CHECK(c >= 0x20 && c != 0x7F);
    if (fuzz::isValidUtf8(stem))
        FUZZ_CHECK(fuzz::isValidUtf8(name));
    if (suffix.size() < 255 && !suffix.empty()) {
        FUZZ_CHECK(name.size() >= suffix.size() &&
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string clean = page::CleanGroupName(text);
    FUZZ_CHECK(clean == withoutAny(text, kForbidden));
    FUZZ_CHECK(clean.find_first_of(kForbidden) == std::string::npos);

    const std::string name = page::GroupNameFromTitle(text);
    FUZZ_CHECK(name == withoutAny(cutAt(text, '('), "/\\<>:|*?"));
    FUZZ_CHECK(page::GroupNameFromTitle(std::nullopt).empty());

    const auto numberPiece = afterFirst(text, "(");
    FUZZ_CHECK(page::GroupNumberFromTitle(text) == (numberPiece ? cutAt(*numberPiece, ')') : std::string()));
    FUZZ_CHECK(page::GroupNumberFromTitle(std::nullopt).empty());

    const auto countPiece = afterFirst(text, "群成员人数: ");
    FUZZ_CHECK(extract::MemberCountFromGroupTitle(text) ==
               (countPiece ? cutAt(*countPiece, '/') : std::string()));

    // Always a number in plain form, whatever follows "#gid=".
    const std::string number = page::GroupNumberFromAddress(text);
    FUZZ_CHECK(!number.empty());
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    FUZZ_CHECK(end == number.c_str() + number.size());
    // The largest double, written with 15 digits, reads back as infinity.
    FUZZ_CHECK(std::isfinite(value) || number == "1.79769313486232e+308" ||
               number == "-1.79769313486232e+308");
    if (text.find("#gid=") == std::string::npos)
        FUZZ_CHECK(number == "0");
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        FUZZ_CHECK(number.find_first_of(".e") == std::string::npos);
        FUZZ_CHECK(number == "0" || (number[0] != '0' && number.rfind("-0", 0) != 0));
    }

    const auto target = extract::ScrollTargetFromBodyText(text);
    if (text.find("群成员人数") == std::string::npos)
        FUZZ_CHECK(!target);
    // The count is a 32-bit number, so the target is at most 2^31 / 10 + 1.
    if (target)
        FUZZ_CHECK(*target >= -214748364 + 1 && *target <= 214748364 + 1);
    FUZZ_CHECK(!extract::ScrollTargetFromBodyText(std::nullopt));

    checkFileName(text, "成员QQ邮箱.txt");
    checkFileName(text, "");
    checkFileName(page::GroupNameFromTitle(text) + "群(" + page::GroupNumberFromTitle(text) + ")",
                  "成员QQ号.txt");
    return 0;
}
