// A workbook writer that keeps the sheets it was given and returns a plain
// text rendering of them as the workbook's bytes; a test can make it fail.
#pragma once

#include "platform/WorkbookWriter.h"

#include <optional>
#include <string>
#include <vector>

namespace sorvane::fake {

class FakeWorkbookWriter final : public platform::IWorkbookWriter {
public:
    std::optional<std::string> build(const std::vector<platform::WorkbookSheet>& sheets) override {
        ++builds;
        lastSheets = sheets;
        if (fail)
            return std::nullopt;
        return Render(sheets);
    }

    // "[name]\n" per sheet, then each row's cells joined by "|" and a "\n".
    static std::string Render(const std::vector<platform::WorkbookSheet>& sheets) {
        std::string out;
        for (const auto& sheet : sheets) {
            out += "[" + sheet.name + "]\n";
            for (const auto& row : sheet.rows) {
                for (std::size_t i = 0; i < row.size(); ++i)
                    out += (i ? "|" : "") + row[i];
                out += "\n";
            }
        }
        return out;
    }

    bool fail = false;
    int builds = 0;
    std::vector<platform::WorkbookSheet> lastSheets;
};

} // namespace sorvane::fake
