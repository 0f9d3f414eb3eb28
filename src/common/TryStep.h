#pragma once

#include <utility>

namespace sorvane::common {

// Runs one step of a handler whose steps stand alone: a step that fails is
// skipped without a message and the handler goes on with the next one.
template <class Step> void tryStep(Step&& step) noexcept {
    try {
        std::forward<Step>(step)();
    } catch (...) {
    }
}

} // namespace sorvane::common
