// A version record fixed by the test; by default the one the program uses
// on Linux (platform 2, version 10.0, which names no version).
#pragma once

#include "fake/EventLog.h"
#include "platform/VersionRecord.h"

namespace sorvane::fake {

class FakeVersionSource final : public platform::IVersionSource {
public:
    explicit FakeVersionSource(EventLog& log) : log_(log) { set(2, 10, 0); }

    // Copies the fixed record, or leaves the caller's record untouched and
    // returns false after setSucceeds(false).
    bool query(platform::VersionRecord& record) override;

    void set(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor);
    void setRecord(const platform::VersionRecord& record) { record_ = record; }
    void setSucceeds(bool succeeds) { succeeds_ = succeeds; }
    int queryCount() const { return queries_; }
    // The caller's record as it arrived with the last query.
    const platform::VersionRecord& lastAsked() const { return asked_; }

private:
    EventLog& log_;
    platform::VersionRecord record_;
    platform::VersionRecord asked_{};
    bool succeeds_ = true;
    int queries_ = 0;
};

} // namespace sorvane::fake
