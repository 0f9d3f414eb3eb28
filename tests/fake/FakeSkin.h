// Records each skin call with its texts; returns what the test sets (0 by
// default, which the program does not look at anyway).
#pragma once

#include "fake/EventLog.h"
#include "platform/Skin.h"

#include <string>
#include <vector>

namespace sorvane::fake {

class FakeSkin final : public platform::ISkin {
public:
    struct Call {
        std::string path;
        std::string password;
        friend bool operator==(const Call&, const Call&) = default;
    };

    explicit FakeSkin(EventLog& log) : log_(log) {}

    int attachEx(const std::string& skinPath, const std::string& password) override {
        calls_.push_back({skinPath, password});
        log_.add("skin", "attachEx", skinPath);
        return result_;
    }

    const std::vector<Call>& calls() const { return calls_; }
    void setResult(int result) { result_ = result; }

private:
    EventLog& log_;
    std::vector<Call> calls_;
    int result_ = 0;
};

} // namespace sorvane::fake
