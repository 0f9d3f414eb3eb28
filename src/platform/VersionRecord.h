#pragma once

#include <array>
#include <cstdint>

namespace sorvane::platform {

// The operating system's version record, in the field order the version
// probe expects. Zero-filled before the query.
struct VersionRecord {
    std::uint32_t size = 0;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    std::uint32_t platformId = 0;
    std::array<char, 128> servicePack{};
};

class IVersionSource {
public:
    virtual ~IVersionSource() = default;
    // Fills the record; returns whether the query succeeded.
    virtual bool query(VersionRecord& record) = 0;
};

} // namespace sorvane::platform
