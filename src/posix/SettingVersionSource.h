#pragma once

#include "platform/VersionRecord.h"

#include <string>

namespace sorvane::posix {

// Linux has no version record: this one is supplied from a text
// "platform.major.minor" fixed when the program is built.
class SettingVersionSource final : public platform::IVersionSource {
public:
    explicit SettingVersionSource(std::string platformMajorMinor);
    bool query(platform::VersionRecord& record) override;

private:
    std::string text_;
};

} // namespace sorvane::posix
