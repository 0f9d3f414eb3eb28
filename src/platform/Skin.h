#pragma once

#include <string>

namespace sorvane::platform {

// The window-skin library. Its result is not looked at by the program.
class ISkin {
public:
    virtual ~ISkin() = default;
    virtual int attachEx(const std::string& skinPath, const std::string& password) = 0;
};

} // namespace sorvane::platform
