/*
 * Answers version queries with a record the test fixes, counting and logging each query and
 * keeping the caller's incoming record even when the query then fails.
 */
#include "fake/FakeVersionSource.h"

#include <string>

namespace sorvane::fake {

bool FakeVersionSource::query(platform::VersionRecord& record) {
    ++queries_;
    asked_ = record;
    log_.add("version", "query");
    if (!succeeds_)
        return false;
    record = record_;
    return true;
}

void FakeVersionSource::set(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor) {
    // Reset first, so any field other than the four set here comes back value-initialised; size is
    // always set to 148.
    record_ = platform::VersionRecord{};
    record_.size = 148;
    record_.platformId = platformId;
    record_.major = major;
    record_.minor = minor;
}

} // namespace sorvane::fake
