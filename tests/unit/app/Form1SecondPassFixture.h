// Group 123 (某群) has been extracted once, complete, and its files are on
// disk; the tests run a second pass over it and check what that pass left.
#pragma once

#include "Form1Fixture.h"

#include <map>
#include <string>

namespace sorvane::test {

// The head of the message of a pass that could not read the member list; the
// reason follows.
inline const std::string kUnreadHead =
    "无法读取群成员列表，没有写入任何文件，以前的提取结果保持不变。\r原因：";

class Form1SecondPass : public Form1Fixture {
protected:
    // The first pass: the page states the count and shows as many rows.
    explicit Form1SecondPass(int firstPassMembers = 80) : firstPassMembers_(firstPassMembers) {}

    void SetUp() override {
        start();
        startGroup("123", "某群", std::to_string(firstPassMembers_), firstPassMembers_);
        ASSERT_TRUE(runToReady(120'000));
        ASSERT_EQ(fake.ui.messages().size(), 1u);
        ASSERT_TRUE(exists("QQ群成员邮箱/某群群(123)成员QQ邮箱.txt"));
        ASSERT_TRUE(exists("QQ群成员群名片(昵称)Excel/某群群(123)成员群名片(昵称).xls"));
        before = allFiles();
        fake.ui.advance(1'000);
    }

    // The window after a pass that wrote nothing: every file as the first
    // pass left it, ready for the next group.
    void expectReadyWithoutWriting(const std::string& statusText) {
        EXPECT_EQ(allFiles(), before);
        EXPECT_EQ(status(), statusText);
        EXPECT_EQ(bar().value(), 0.0f);
        for (int t : {1, 2, 4, 5})
            EXPECT_FALSE(timer(t).enabled()) << "Timer" << t;
        EXPECT_TRUE(timer(3).enabled());
        EXPECT_FALSE(form->extractionRunning());
    }

    std::map<std::string, std::string> before; // every file after the first pass

private:
    int firstPassMembers_;
};

} // namespace sorvane::test
