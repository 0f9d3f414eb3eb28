#include "extract/ScrollTarget.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sorvane::extract {
namespace {

using namespace std::string_literals;
using Target = std::optional<std::int32_t>;

TEST(ScrollTargetFromBodyText, TenMembersPerStepPlusOne) {
    const struct {
        std::string text;
        Target target;
    } cases[] = {
        {"群成员人数: 123/500", 13},
        {"群成员人数: 1995/2000", 200},
        {"群成员人数: 0/500", 1},
        {"群成员人数: 9/500", 1},
        {"群成员人数: 10/500", 2},
        {"某群\n群成员人数: 87/200\n更多", 9},
        {"群成员人数: 87", 9},       // no "/": the whole window
        {"群成员人数:  87 /200", 9}, // blanks around the number
        {"群成员人数：人87/9", 9},   // two characters skipped, not two bytes
        {"群成员人数"
         "12"
         "34/5",
         4},                                                   // whatever the two skipped characters are
        {"群成员人数: 5/6 群成员人数: 99/100", 1},             // the first occurrence counts
        {"群成员人数: " + std::string(18, ' ') + "4567/9", 5}, // only 20 characters are read
        {"群成员人数: " + std::string(19, ' ') + "12/20", 1},
        {"群成员人数: -5/10", 1}, // integer division truncates toward zero
        {"群成员人数: -15/10", 0},
        {"群成员人数: 12.5/20", 2}, // fractions round, halves to even
        {"群成员人数: 19.5/20", 3},
        {"群成员人数: 2147483647", 214748365},
        {"群成员人数: -2147483648", -214748363},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollTargetFromBodyText(c.text), c.target) << c.text;
}

TEST(ScrollTargetFromBodyText, NoWaitWithoutANumber) {
    const std::optional<std::string> cases[] = {
        std::nullopt,
        "",
        "没有成员",
        "群成员人数",
        "群成员人数: ",
        "群成员人数: /500",
        "群成员人数: abc/500",
        "群成员人数: 1 2/500",            // a blank inside the number
        "群成员人数: １２/500",           // full-width digits
        "群成员人数 abc 群成员人数: 5/6", // only the first occurrence is looked at
        "群成员人数: 2147483648/9",       // beyond the 32-bit target
        "群成员人数: 99999999999999999999",
        "群成员人数: \0"
        "5/6"s,
        "群成员人数: \xFF\xFE"
        "5/6",
        "群成员人数\xE4", // a cut-off character at the end
    };
    for (const auto& text : cases) {
        EXPECT_EQ(ScrollTargetFromBodyText(text), std::nullopt) << (text ? *text : "(none)");
    }
}

TEST(ScrollTargetFromBodyText, LongBodyText) {
    const std::string filler(1000000, 'x');
    EXPECT_EQ(ScrollTargetFromBodyText(filler + "群成员人数: 2000/2000" + filler), 201);
    EXPECT_EQ(ScrollTargetFromBodyText(filler), std::nullopt);
}

} // namespace
} // namespace sorvane::extract
