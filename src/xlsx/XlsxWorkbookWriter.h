// The workbook writer on libxlsxwriter.
#pragma once

#include "platform/WorkbookWriter.h"

namespace sorvane::xlsx {

class XlsxWorkbookWriter final : public platform::IWorkbookWriter {
public:
    // libxlsxwriter writes to a named file; the workbook is built in a
    // private scratch file under $TMPDIR (else /tmp), read back and removed.
    std::optional<std::string> build(const std::vector<platform::WorkbookSheet>& sheets) override;
};

} // namespace sorvane::xlsx
