#pragma once

#include "platform/Skin.h"

namespace sorvane::posix {

// GTK keeps the desktop theme: the skin call is made and applies nothing.
class NoSkin final : public platform::ISkin {
public:
    int attachEx(const std::string& skinPath, const std::string& password) override;
    const std::string& lastPath() const { return lastPath_; }

private:
    std::string lastPath_;
};

} // namespace sorvane::posix
