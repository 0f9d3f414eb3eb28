#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorvane::platform {

enum class RegistryRoot { LocalMachine, CurrentUser };

constexpr std::uint32_t kRegistryText = 1;  // a text value
constexpr std::uint32_t kRegistryDword = 4; // a 32-bit number, little-endian

using RegistryKey = std::uintptr_t;

// The system's configuration registry, in the shape of its C interface:
// status 0 is success.
class IRegistry {
public:
    virtual ~IRegistry() = default;
    virtual long openKey(RegistryRoot root, const std::string& path, std::uint32_t access,
                         RegistryKey& key) = 0;
    // Copies the value's bytes into buffer (at most size bytes), sets type and
    // size to the value's type and its length in bytes.
    virtual long queryValue(RegistryKey key, const std::string& name, std::uint32_t& type,
                            std::vector<unsigned char>& buffer, std::uint32_t& size) = 0;
    virtual long closeKey(RegistryKey key) = 0;
};

} // namespace sorvane::platform
