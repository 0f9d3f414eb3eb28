/*
 * Asks the document for its body text first and reads the element only when that text yields no
 * count. A read failure at either step is returned at once, so a failure is never reported as "not
 * there".
 */
#include "extract/StatedMemberCount.h"

#include "extract/MemberCountText.h"

namespace sorvane::extract {

namespace {

constexpr const char* kMemberNumberId = "groupMemberNum";

} // namespace

platform::PageRead<std::int32_t> StatedMemberCount(platform::IDocument& document) {
    const platform::PageRead<std::string> body = document.bodyText();
    if (body.failed()) {
        return body.failure();
    }
    if (const std::optional<std::int32_t> fromText = MemberCountFromBodyText(body.valueOrNothing())) {
        return *fromText;
    }
    // This is reached only when the body read did not fail but gave no count.
    const platform::PageRead<std::string> number = document.elementText(kMemberNumberId);
    if (number.failed()) {
        return number.failure();
    }
    if (const std::optional<std::int32_t> fromElement = MemberCountFromNumberText(number.valueOrNothing())) {
        return *fromElement;
    }
    // The element was read without failure but held no count.
    return platform::NotThere{};
}

} // namespace sorvane::extract
