#include "wx/MenuCaption.h"

namespace sorvane::wx {

namespace {

bool isAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::string menuTitleWithAccessKey(std::string_view caption) {
    std::string result(caption);
    if (caption.find('&') != std::string_view::npos || caption.size() < 3) {
        return result;
    }
    const std::size_t n = caption.size();
    if (caption[n - 3] == '(' && isAsciiAlnum(caption[n - 2]) && caption[n - 1] == ')') {
        result.insert(n - 2, 1, '&');
    }
    return result;
}

} // namespace sorvane::wx
