// The POSIX side of platform/LargeMemory.h: transparent huge pages on Linux.
#include "platform/LargeMemory.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace sorvane::platform {

void* allocateLargeMemory(std::size_t bytes) {
#if defined(__linux__)
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if (bytes >= kHugePage) {
        std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* p = std::aligned_alloc(kHugePage, rounded);
        if (p == nullptr) {
            throw std::bad_alloc();
        }
        ::madvise(p, rounded, MADV_HUGEPAGE); // only a hint; without it the pages are small
        return p;
    }
#endif
    void* p = std::malloc(bytes == 0 ? 1 : bytes);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

void releaseLargeMemory(void* memory) {
    std::free(memory);
}

} // namespace sorvane::platform
