#include "extract/StatedMemberCount.h"

#include "extract/ScrollTarget.h"

namespace sorvane::extract {

platform::PageRead<std::int32_t> StatedMemberCount(platform::IDocument& document) {
    const platform::PageRead<std::string> body = document.bodyText();
    if (body.failed()) {
        return body.failure();
    }
    const std::optional<std::int32_t> count = MemberCountFromBodyText(body.valueOrNothing());
    if (!count) {
        return platform::NotThere{};
    }
    return *count;
}

} // namespace sorvane::extract
