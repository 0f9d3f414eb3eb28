#include "platform/posix/RegistryStandIn.h"

namespace sorvane::platform::posix {

namespace {
// The status the system's registry gives for a key or value that is missing.
constexpr long kNotFound = 2;
} // namespace

long RegistryStandIn::openKey(RegistryRoot, const std::string&, std::uint32_t, RegistryKey& key) {
    key = 0;
    return kNotFound;
}

long RegistryStandIn::queryValue(RegistryKey, const std::string&, std::uint32_t&, std::vector<unsigned char>&,
                                 std::uint32_t&) {
    return kNotFound;
}

long RegistryStandIn::closeKey(RegistryKey) {
    return 0;
}

} // namespace sorvane::platform::posix
