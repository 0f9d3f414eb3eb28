// A registry whose one key holds one value with bytes, type and size given
// as they are, so a test can make it answer oddly (a size that does not
// match the bytes, a failing open or query). FakeRegistry answers like the
// system; this one answers as scripted.
#pragma once

#include "platform/Registry.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvane::fake {

class ScriptedRegistry final : public platform::IRegistry {
public:
    long openStatus = 0;
    long queryStatus = 0;
    std::uint32_t type = platform::kRegistryText;
    std::vector<unsigned char> bytes;
    std::uint32_t reportedSize = 0;

    std::uint32_t accessAsked = 0;
    std::string pathAsked;
    std::string valueAsked;
    std::uint32_t sizeOffered = 0;
    std::size_t bufferOffered = 0;
    bool bufferAllNul = false;
    std::vector<platform::RegistryKey> keysQueried;
    std::vector<platform::RegistryKey> closed;

    long openKey(platform::RegistryRoot, const std::string& path, std::uint32_t access,
                 platform::RegistryKey& key) override {
        pathAsked = path;
        accessAsked = access;
        if (openStatus == 0) {
            key = kKey;
        }
        return openStatus;
    }
    long queryValue(platform::RegistryKey key, const std::string& name, std::uint32_t& typeOut,
                    std::vector<unsigned char>& buffer, std::uint32_t& size) override {
        keysQueried.push_back(key);
        valueAsked = name;
        sizeOffered = size;
        bufferOffered = buffer.size();
        bufferAllNul = std::all_of(buffer.begin(), buffer.end(), [](unsigned char c) { return c == 0; });
        if (queryStatus != 0) {
            return queryStatus;
        }
        std::copy_n(bytes.begin(), std::min(bytes.size(), buffer.size()), buffer.begin());
        typeOut = type;
        size = reportedSize;
        return 0;
    }
    long closeKey(platform::RegistryKey key) override {
        closed.push_back(key);
        return 0;
    }

    static constexpr platform::RegistryKey kKey = 0x77;
};

} // namespace sorvane::fake
