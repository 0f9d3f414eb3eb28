#include "extract/MemberRowCount.h"

namespace sorvane::extract {

std::size_t MemberRowCount(const platform::TablesSnapshot& tables) {
    std::size_t rows = 0;
    for (const platform::Table& table : tables) {
        if (!table.empty()) {
            rows += table.size() - 1;
        }
    }
    return rows;
}

} // namespace sorvane::extract
