#pragma once

#include "platform/Registry.h"

namespace sorvane::posix {

// Linux has no registry: every key is missing.
class RegistryStandIn final : public platform::IRegistry {
public:
    long openKey(platform::RegistryRoot root, const std::string& path, std::uint32_t access,
                 platform::RegistryKey& key) override;
    long queryValue(platform::RegistryKey key, const std::string& name, std::uint32_t& type,
                    std::vector<unsigned char>& buffer, std::uint32_t& size) override;
    long closeKey(platform::RegistryKey key) override;
};

} // namespace sorvane::posix
