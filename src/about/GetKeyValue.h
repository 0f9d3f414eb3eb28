// Reads one registry value as text, for the system-information button.
#pragma once

#include "platform/Registry.h"

#include <string>

namespace sorvane::about {

// The access the key is opened with: query, set value, create sub-key,
// enumerate sub-keys, notify, create link and read control.
inline constexpr std::uint32_t kKeyAccess = 0x2003F;
// The value is read into a buffer of this many bytes.
inline constexpr std::uint32_t kValueBufferSize = 1024;

// Opens keyPath under root, reads valueName and closes the key again; the
// key is closed on every path, a failed open included.
//
// Returns false, with value set to "", when the key cannot be opened or the
// value cannot be read. Otherwise returns true and sets value by the value's
// type:
// - text: the bytes read, without the final NUL the value ends with;
// - 32-bit number: the number in plain decimal, made the way the program has
//   always made it (see formatDwordText in GetKeyValue.cpp), which for small
//   numbers is their plain decimal value;
// - any other type: value is left as the caller passed it.
bool GetKeyValue(platform::IRegistry& registry, platform::RegistryRoot root, const std::string& keyPath,
                 const std::string& valueName, std::string& value);

} // namespace sorvane::about
