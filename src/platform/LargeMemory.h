// Memory for a large table that the program touches all over, in no
// particular order (the merge's set of kept addresses). Where the system
// can, a large piece lives on large pages: one page fault per 2 MiB instead
// of one per 4 KiB, and fewer entries in the processor's address cache. On
// a large merge that is more than half of the time. Defined by the system
// adapter.
#pragma once

#include <cstddef>

namespace sorvane::platform {

// bytes of uninitialised memory, suitably aligned for any type. Throws
// std::bad_alloc when there is none.
void* allocateLargeMemory(std::size_t bytes);

// Gives back memory from allocateLargeMemory (null is ignored).
void releaseLargeMemory(void* memory);

} // namespace sorvane::platform
