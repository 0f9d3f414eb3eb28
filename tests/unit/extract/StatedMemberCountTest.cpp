#include "extract/StatedMemberCount.h"
#include "fake/EventLog.h"
#include "fake/FakeDocument.h"

#include <gtest/gtest.h>

using namespace sorvane;

namespace {

class StatedMemberCount : public testing::Test {
protected:
    fake::EventLog log;
    fake::FakeDocument doc{log};
};

} // namespace

TEST_F(StatedMemberCount, TheWordsInTheTextComeFirstElseTheNumberInTheTitleBar) {
    struct Case {
        const char* what;
        std::optional<std::string> body;
        std::optional<std::string> memberNum; // nothing: no such element
        platform::PageRead<std::int32_t> count;
        int memberNumReads;
    } cases[] = {
        {"words and element", "群成员人数: 30/200", "57", 30, 0},
        {"words, no element", "群成员人数: 30/200", std::nullopt, 30, 0},
        {"no words", "群成员\n57", "57", 57, 1},
        {"words without a number", "群成员人数: 加载中/200", "57", 57, 1},
        {"no body", std::nullopt, "57", 57, 1},
        {"stated 0 in the element", "群成员", "0", 0, 1},
        {"neither", "群成员", std::nullopt, platform::NotThere{}, 1},
        {"element not a number", "群成员", "57人", platform::NotThere{}, 1},
    };
    for (const auto& c : cases) {
        fake::FakeDocument page{log};
        page.setBodyText(c.body);
        if (c.memberNum) {
            page.setElement("groupMemberNum", *c.memberNum);
        }
        EXPECT_EQ(extract::StatedMemberCount(page), c.count) << c.what;
        EXPECT_EQ(page.elementReads("groupMemberNum"), c.memberNumReads) << c.what;
    }
}

// "Could not read" never becomes "no count": a pass without the count would
// read only the first block of rows.
TEST_F(StatedMemberCount, AFailedReadOfTheElementIsTheFailure) {
    doc.setElement("groupMemberNum", "57");
    doc.failRead(fake::FakeDocument::Read::ElementText, platform::ReadFailure::TimedOut);
    doc.setBodyText("群成员");
    EXPECT_EQ(extract::StatedMemberCount(doc),
              platform::PageRead<std::int32_t>(platform::ReadFailure::TimedOut));
    // Where the words give the count, the element is not asked for at all.
    doc.setBodyText("群成员人数: 30/200");
    EXPECT_EQ(extract::StatedMemberCount(doc), platform::PageRead<std::int32_t>(30));
}
