// A registry the test fills with keys and values, byte for byte, that
// answers like the system's: status 0 on success, 2 for a missing key or
// value, 234 when the caller's size is too small (the size then tells the
// size needed), 6 for a handle it never gave out. It records every open
// (with its access mask), query and close.
#pragma once

#include "fake/EventLog.h"
#include "platform/Registry.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sorvane::fake {

class FakeRegistry final : public platform::IRegistry {
public:
    static constexpr long kSuccess = 0;
    static constexpr long kNotFound = 2;
    static constexpr long kInvalidHandle = 6;
    static constexpr long kMoreData = 234;

    struct Value {
        std::uint32_t type = platform::kRegistryText;
        std::vector<unsigned char> bytes;
    };
    struct OpenCall {
        platform::RegistryRoot root;
        std::string path;
        std::uint32_t access;
        long status;
    };
    struct QueryCall {
        platform::RegistryKey key;
        std::string name;
        long status;
    };

    explicit FakeRegistry(EventLog& log) : log_(log) {}

    long openKey(platform::RegistryRoot root, const std::string& path, std::uint32_t access,
                 platform::RegistryKey& key) override;
    long queryValue(platform::RegistryKey key, const std::string& name, std::uint32_t& type,
                    std::vector<unsigned char>& buffer, std::uint32_t& size) override;
    long closeKey(platform::RegistryKey key) override;

    // A key with no values (so it opens, but queries find nothing).
    void addKey(platform::RegistryRoot root, const std::string& path);
    // A value with exactly these bytes.
    void setValue(platform::RegistryRoot root, const std::string& path, const std::string& name,
                  std::uint32_t type, std::vector<unsigned char> bytes);
    // A text value stored as the system stores one: the bytes and a NUL.
    void setText(platform::RegistryRoot root, const std::string& path, const std::string& name,
                 const std::string& text);
    // A 32-bit number, four bytes, little-endian.
    void setDword(platform::RegistryRoot root, const std::string& path, const std::string& name,
                  std::uint32_t value);

    const std::vector<OpenCall>& opens() const { return opens_; }
    const std::vector<QueryCall>& queries() const { return queries_; }
    // Every handle passed to closeKey, also ones that were never open (0).
    const std::vector<platform::RegistryKey>& closes() const { return closes_; }
    // Handles opened and not yet closed.
    std::size_t openHandles() const { return handles_.size(); }

private:
    using KeyId = std::pair<platform::RegistryRoot, std::string>;

    EventLog& log_;
    std::map<KeyId, std::map<std::string, Value>> keys_;
    std::map<platform::RegistryKey, KeyId> handles_;
    platform::RegistryKey nextHandle_ = 0x100;
    std::vector<OpenCall> opens_;
    std::vector<QueryCall> queries_;
    std::vector<platform::RegistryKey> closes_;
};

} // namespace sorvane::fake
