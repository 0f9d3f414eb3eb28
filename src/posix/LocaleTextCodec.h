#pragma once

#include "platform/TextCodec.h"

#include <string>

namespace sorvane::posix {

// The text codec of the program's files: the charset of the user's locale
// (LC_CTYPE), where the C/POSIX locale counts as UTF-8. Works through iconv.
class LocaleTextCodec final : public platform::ITextCodec {
public:
    // Uses the charset of the current LC_CTYPE locale.
    LocaleTextCodec();
    // Uses the named charset, e.g. "UTF-8" or "GB18030" (for tests).
    explicit LocaleTextCodec(std::string charset);

    std::string encode(std::string_view utf8) const override;
    std::string decode(std::string_view bytes) const override;
    const std::string& charset() const { return charset_; }

private:
    std::string charset_;
};

} // namespace sorvane::posix
