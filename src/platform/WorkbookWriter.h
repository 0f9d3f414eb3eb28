// Building a spreadsheet workbook (.xlsx). The program decides what goes into
// the sheets and writes the file itself (atomically, like every file); the
// implementation only turns sheets into the workbook's bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sorvane::platform {

struct WorkbookSheet {
    // Already a valid sheet name, unique in the workbook (results/SheetNames.h).
    std::string name;
    // Rows of UTF-8 cells, each stored as text: "007" stays "007".
    std::vector<std::vector<std::string>> rows;
};

class IWorkbookWriter {
public:
    virtual ~IWorkbookWriter() = default;
    // The bytes of a workbook holding the sheets in this order, or nothing
    // when it could not be built (no scratch space, a name refused, out of
    // memory). Touches no file the program uses.
    virtual std::optional<std::string> build(const std::vector<WorkbookSheet>& sheets) = 0;
};

} // namespace sorvane::platform
