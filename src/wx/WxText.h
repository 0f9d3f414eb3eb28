// The program keeps text as UTF-8; wx keeps wide strings. Every crossing goes
// through these two, never through the locale's narrow conversion (which
// turns Chinese literals into empty strings under a C locale).
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace sorvane::wx {

inline wxString toWx(std::string_view utf8) {
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

inline std::string toUtf8(const wxString& text) {
    const wxScopedCharBuffer buffer = text.utf8_str();
    return std::string(buffer.data(), buffer.length());
}

} // namespace sorvane::wx
