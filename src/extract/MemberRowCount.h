// How many member rows a snapshot of the page's tables holds.
#pragma once

#include "platform/Browser.h"

#include <cstddef>

namespace sorvane::extract {

// Every table's rows after its first, as the reader reads them.
std::size_t MemberRowCount(const platform::TablesSnapshot& tables);

} // namespace sorvane::extract
