#pragma once

#include <string>
#include <string_view>

namespace sorvane::platform {

// Converts between the program's UTF-8 text and the bytes of its text files
// ("the system's code page": the charset of the user's locale).
class ITextCodec {
public:
    virtual ~ITextCodec() = default;
    // Characters the charset cannot hold become "?".
    virtual std::string encode(std::string_view utf8) const = 0;
    // Bytes that are not valid in the charset become U+FFFD.
    virtual std::string decode(std::string_view bytes) const = 0;
};

} // namespace sorvane::platform
