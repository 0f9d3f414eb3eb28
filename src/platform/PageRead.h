// The result of one read of the page's document: the value, "not there"
// (the page really has no such element, no body), or a failure with its
// reason. A failure says nothing about the page's content, so a caller must
// never treat it as "not there": a pass that could not read the member list
// writes nothing.
#pragma once

#include <optional>
#include <utility>
#include <variant>

namespace sorvane::platform {

// Why a read gave no answer about the page.
enum class ReadFailure {
    TimedOut,    // the engine did not answer in time
    ScriptError, // the page's script environment broke the read
    PageChanged, // the page navigated or went away while the read ran
    EngineGone,  // the web process is gone, or the view was closed
    Malformed,   // an answer came, but not one the parser can read
    Unreadable,  // a row or cell the page has could not be read (its text getter threw)
};

// The page has no such thing: an element id it does not hold, no body.
struct NotThere {
    friend bool operator==(NotThere, NotThere) = default;
};

template <class T> class PageRead {
public:
    PageRead(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    PageRead(NotThere) : state_(std::in_place_index<1>) {}
    PageRead(ReadFailure failure) : state_(std::in_place_index<2>, failure) {}

    bool hasValue() const { return state_.index() == 0; }
    bool notThere() const { return state_.index() == 1; }
    bool failed() const { return state_.index() == 2; }

    // Only when hasValue().
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    // Only when failed().
    ReadFailure failure() const { return std::get<2>(state_); }

    // The value, or nothing for "not there" and for a failure alike. Only
    // for callers whose step is skipped either way and that write nothing
    // from it (a scroll, a watcher that tries again next tick).
    std::optional<T> valueOrNothing() const { return hasValue() ? std::optional<T>(value()) : std::nullopt; }

    friend bool operator==(const PageRead&, const PageRead&) = default;

private:
    std::variant<T, NotThere, ReadFailure> state_;
};

} // namespace sorvane::platform
