// One list of every platform call the fakes see, in the order they happen,
// so a test can pin down a sequence across fakes (the skin is attached before
// the browser navigates, a timer is switched off after the status text is
// set, ...). Entries read "<who>.<what>" or "<who>.<what> <detail>", e.g.
// "skin.attachEx /tmp/x/0 (8).she", "WebBrowser1.navigate https://a/b",
// "timer1.setEnabled off", "Combo1.setText 123".
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane::fake {

class EventLog {
public:
    void add(std::string_view who, std::string_view what, std::string_view detail = {});

    const std::vector<std::string>& entries() const { return entries_; }
    // Entries that begin with any of the prefixes, in order.
    std::vector<std::string> withPrefix(std::initializer_list<std::string_view> prefixes) const;
    std::vector<std::string> withPrefix(std::string_view prefix) const { return withPrefix({prefix}); }
    bool contains(std::string_view entry) const { return indexOf(entry) >= 0; }
    // Position of the first entry equal to `entry` at or after `from`, or -1.
    std::ptrdiff_t indexOf(std::string_view entry, std::size_t from = 0) const;
    // All entries, one a line, for a failure message.
    std::string dump() const;
    void clear() { entries_.clear(); }

    // While off, add() records nothing (for long runs whose details do not
    // matter to a test).
    void setRecording(bool on) { recording_ = on; }

private:
    std::vector<std::string> entries_;
    bool recording_ = true;
};

} // namespace sorvane::fake
