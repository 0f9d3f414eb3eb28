/*
 * Keys live in a map from root and path to named values; openKey hands out handles that map back
 * to a key, and queryValue resolves a handle to answer with that key's bytes. Every call is
 * appended to its call list and logged.
 */
#include "fake/FakeRegistry.h"

#include <algorithm>

namespace sorvane::fake {

long FakeRegistry::openKey(platform::RegistryRoot root, const std::string& path, std::uint32_t access,
                           platform::RegistryKey& key) {
    const auto found = keys_.find({root, path});
    long status = kNotFound;
    if (found != keys_.end()) {
        // Handles start at 0x100 and only grow, so a closed handle is never handed out again and
        // later queries on it get kInvalidHandle.
        key = nextHandle_++;
        handles_[key] = found->first;
        status = kSuccess;
    }
    opens_.push_back({root, path, access, status});
    log_.add("registry", "openKey", path + " -> " + std::to_string(status));
    return status;
}

long FakeRegistry::queryValue(platform::RegistryKey key, const std::string& name, std::uint32_t& type,
                              std::vector<unsigned char>& buffer, std::uint32_t& size) {
    long status = kSuccess;
    const auto handle = handles_.find(key);
    if (handle == handles_.end()) {
        status = kInvalidHandle;
    } else {
        // The key is present here, since a handle only exists for a key found at open time.
        const auto& values = keys_[handle->second];
        const auto value = values.find(name);
        if (value == values.end()) {
            status = kNotFound;
        } else {
            const auto length = static_cast<std::uint32_t>(value->second.bytes.size());
            type = value->second.type;
            // Both the stated size and the real buffer must hold the value: a 5-byte text value
            // with size 4 gives kMoreData and copies nothing.
            if (length > size || length > buffer.size()) {
                status = kMoreData;
            } else {
                std::copy(value->second.bytes.begin(), value->second.bytes.end(), buffer.begin());
            }
            // Set on success and on kMoreData alike, so a caller can grow its buffer to this and
            // query again.
            size = length;
        }
    }
    queries_.push_back({key, name, status});
    log_.add("registry", "queryValue", name + " -> " + std::to_string(status));
    return status;
}

long FakeRegistry::closeKey(platform::RegistryKey key) {
    closes_.push_back(key);
    // erase gives 0 for an unknown or already closed handle, hence kInvalidHandle; the handle is
    // listed in closes either way.
    const long status = handles_.erase(key) == 1 ? kSuccess : kInvalidHandle;
    log_.add("registry", "closeKey", std::to_string(status));
    return status;
}

void FakeRegistry::addKey(platform::RegistryRoot root, const std::string& path) {
    // Creates the key with no values, or leaves an existing key's values as they are.
    keys_[{root, path}];
}

void FakeRegistry::setValue(platform::RegistryRoot root, const std::string& path, const std::string& name,
                            std::uint32_t type, std::vector<unsigned char> bytes) {
    keys_[{root, path}][name] = Value{type, std::move(bytes)};
}

void FakeRegistry::setText(platform::RegistryRoot root, const std::string& path, const std::string& name,
                           const std::string& text) {
    // "ab" becomes the bytes 'a', 'b', 0.
    std::vector<unsigned char> bytes(text.begin(), text.end());
    bytes.push_back(0);
    setValue(root, path, name, platform::kRegistryText, std::move(bytes));
}

void FakeRegistry::setDword(platform::RegistryRoot root, const std::string& path, const std::string& name,
                            std::uint32_t value) {
    // 0x12345678 is stored as 0x78, 0x56, 0x34, 0x12.
    setValue(root, path, name, platform::kRegistryDword,
             {static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>((value >> 8) & 0xFF),
              static_cast<unsigned char>((value >> 16) & 0xFF), static_cast<unsigned char>(value >> 24)});
}

} // namespace sorvane::fake
