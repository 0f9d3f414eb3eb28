#pragma once

#include "platform/Registry.h"

namespace sorvane::platform::posix {

// Linux has no registry: every key is missing.
class RegistryStandIn final : public IRegistry {
public:
    long openKey(RegistryRoot root, const std::string& path, std::uint32_t access, RegistryKey& key) override;
    long queryValue(RegistryKey key, const std::string& name, std::uint32_t& type,
                    std::vector<unsigned char>& buffer, std::uint32_t& size) override;
    long closeKey(RegistryKey key) override;
};

} // namespace sorvane::platform::posix
