#include "posix/RegistryStandIn.h"

namespace sorvane::posix {

namespace {
// The status the system's registry gives for a key or value that is missing.
constexpr long kNotFound = 2;
} // namespace

long RegistryStandIn::openKey(platform::RegistryRoot, const std::string&, std::uint32_t,
                              platform::RegistryKey& key) {
    key = 0;
    return kNotFound;
}

long RegistryStandIn::queryValue(platform::RegistryKey, const std::string&, std::uint32_t&,
                                 std::vector<unsigned char>&, std::uint32_t&) {
    return kNotFound;
}

long RegistryStandIn::closeKey(platform::RegistryKey) {
    return 0;
}

} // namespace sorvane::posix
