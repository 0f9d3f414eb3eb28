#include "extract/ReadingVariantChoice.h"

#include <array>

namespace sorvane::extract {
namespace {

struct VariantRow {
    std::string_view versionName;
    ReadingVariant variant;
};

constexpr std::array<VariantRow, 3> kVariants{{
    {"Windows XP", ReadingVariant::XpVista},
    {"Windows Vista", ReadingVariant::XpVista},
    {"Windows 7", ReadingVariant::Win7},
}};

} // namespace

ReadingVariant VariantFor(std::string_view versionName) {
    for (const VariantRow& row : kVariants) {
        if (row.versionName == versionName) return row.variant;
    }
    return ReadingVariant::Other;
}

} // namespace sorvane::extract
