/*
 * Tests MnuHebing, which merges the .txt files of the address folder into AllEmail.txt, and
 * Mnu_HebingEmail, which opens that file. Lines are compared byte for byte, written once each in
 * the order first seen, and ended with CR LF. The closing question reports the merged count, the
 * repeats removed and any unreadable files skipped. A merge that runs shows the hourglass cursor
 * and then the default, while count-step refusals show an Ok box and leave the cursor alone.
 * busy() blocks a second merge or conversion started from pumped events.
 */
#include "FileMenuTestFixture.h"

#include <filesystem>

namespace sorvane::app {
namespace {

using namespace testing;
using platform::Cursor;
using platform::MessageAnswer;

std::string mergedQuestion(const std::string& firstSentences) {
    return firstSentences + "\r是否直接打开合并的文件？";
}

struct MergeCase {
    const char* title;
    std::vector<std::pair<std::string, std::string>> files; // name, bytes
    std::string allEmail;
    std::string closingText;
};

// Each case builds a fresh folder and fresh recorders, so its messages, cursor history and shell
// record start empty; the shared workbook fake is unused by merging.
TEST_F(FileMenuTest, MergeWritesEveryAddressOnceInOrderOfFirstAppearance) {
    const std::vector<MergeCase> cases = {
        {"shared addresses and repeats inside one file",
         {{"a.txt", "1@qq.com\r\n2@qq.com\r\n1@qq.com\r\n\r\n"}, {"b.txt", "2@qq.com\r\n3@qq.com\r\n\r\n"}},
         "1@qq.com\r\n2@qq.com\r\n3@qq.com\r\n",
         "合并完成，共合并3个邮箱。已自动为你去除了2个重复的邮箱。"},
        {"letter case and a trailing blank make other addresses",
         {{"a.txt", "a@qq.com\r\nA@qq.com\r\n"}, {"b.txt", "a@qq.com \r\n"}},
         "a@qq.com\r\nA@qq.com\r\na@qq.com \r\n",
         "合并完成，共合并3个邮箱。没有发现重复的邮箱。"},
        {"blank lines are neither written nor counted",
         {{"a.txt", "\r\n\r\nx\r\n\r\n"}, {"b.txt", "\r\nx\r\n"}},
         "x\r\n",
         "合并完成，共合并1个邮箱。已自动为你去除了1个重复的邮箱。"},
        {"files in name order; capital extension; a name like AllEmail.txt in other case is a source",
         {{"b.TXT", "b\r\n"}, {"a.txt", "a\r\n"}, {"allemail.txt", "c\r\n"}, {"notes.xls", "x\r\n"}},
         "a\r\nc\r\nb\r\n",
         "合并完成，共合并3个邮箱。没有发现重复的邮箱。"},
        {"last line without line end; lone CR ends a line; lone LF does not",
         {{"a.txt", "a\rb\r\nc"}, {"b.txt", "d\ne\r\nc"}},
         "a\r\nb\r\nc\r\nd\ne\r\n",
         "合并完成，共合并4个邮箱。已自动为你去除了1个重复的邮箱。"},
        {"sources without any address",
         {{"a.txt", "\r\n"}, {"b.txt", ""}},
         "",
         "合并完成，共合并0个邮箱。没有发现重复的邮箱。"},
        {"an old AllEmail.txt beside one group file is replaced, never read",
         {{"AllEmail.txt", "old@qq.com\r\n"}, {"g.txt", "n@qq.com\r\n\r\n"}},
         "n@qq.com\r\n",
         "合并完成，共合并1个邮箱。没有发现重复的邮箱。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempFolder fresh;
        makeResultFolders(fresh.path());
        RecordingUi freshUi;
        RecordingShell freshShell;
        RecordingControl freshCommand1;
        FileMenuCommands freshCommands(freshUi, freshShell, utf8, fresh.path(), freshCommand1, workbook,
                                       "qq.com");
        for (const auto& [name, bytes] : c.files) {
            writeBytes(fresh.path() + "/QQ群成员邮箱/" + name, bytes);
        }

        freshCommands.MnuHebing();

        EXPECT_EQ(readBytes(fresh.path() + "/QQ群成员邮箱/AllEmail.txt"), c.allEmail);
        EXPECT_EQ(freshUi.messages, std::vector<MessageShown>{question(mergedQuestion(c.closingText))});
        // Hourglass then default is the whole history: one switch each way per merge.
        EXPECT_EQ(freshCommand1.cursorHistory, (std::vector<Cursor>{Cursor::Hourglass, Cursor::Default}));
        EXPECT_TRUE(freshShell.opened.empty()) << "answered No";
    }
}

TEST_F(FileMenuTest, MergeAnsweredYesOpensAllEmailTxt) {
    writeBytes(email("a.txt"), "a\r\n");
    writeBytes(email("b.txt"), "b\r\n");
    ui.answers.push_back(MessageAnswer::Yes);

    commands.MnuHebing();

    EXPECT_EQ(shell.opened, std::vector<std::string>{app() + "/QQ群成员邮箱/AllEmail.txt"});
    EXPECT_EQ(shell.openShows, std::vector<platform::ShowCommand>{platform::ShowCommand::Normal});
}

// The output repeats the source bytes exactly, so both reading and writing went through the given
// codec rather than UTF-8.
TEST_F(FileMenuTest, MergeReadsAndWritesInTheCodecsCharset) {
    posix::LocaleTextCodec gb18030("GB18030");
    FileMenuCommands gbCommands(ui, shell, gb18030, app(), command1, workbook, "qq.com");
    // 张三 and 李四 in GB18030; the second file repeats 张三.
    writeBytes(email("a.txt"), "\xD5\xC5\xC8\xFD\r\n\xC0\xEE\xCB\xC4\r\n");
    writeBytes(email("b.txt"), "\xD5\xC5\xC8\xFD\r\n");

    gbCommands.MnuHebing();

    EXPECT_EQ(readBytes(email("AllEmail.txt")), "\xD5\xC5\xC8\xFD\r\n\xC0\xEE\xCB\xC4\r\n");
    EXPECT_EQ(ui.messages, std::vector<MessageShown>{question(
                               mergedQuestion("合并完成，共合并2个邮箱。已自动为你去除了1个重复的邮箱。"))});
}

// The count step counts AllEmail.txt as a .txt file, so it alone or one group file is refused
// before any cursor change or write.
TEST_F(FileMenuTest, MergeCountStepStopsWithItsMessages) {
    struct CountCase {
        const char* title;
        std::vector<std::string> files;
        std::string message;
    };
    const CountCase cases[] = {
        {"no .txt file", {"a.xls"}, "文件夹中没有文件"},
        {"only AllEmail.txt", {"AllEmail.txt"}, "文件夹中只有一个文件，不需要合并"},
        {"one group file", {"a.txt"}, "文件夹中只有一个文件，不需要合并"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempFolder fresh;
        makeResultFolders(fresh.path());
        RecordingUi freshUi;
        RecordingControl freshCommand1;
        FileMenuCommands freshCommands(freshUi, shell, utf8, fresh.path(), freshCommand1, workbook, "qq.com");
        for (const auto& name : c.files) {
            writeBytes(fresh.path() + "/QQ群成员邮箱/" + name, "kept\r\n");
        }

        freshCommands.MnuHebing();

        EXPECT_EQ(freshUi.messages, std::vector<MessageShown>{ok(c.message)});
        EXPECT_TRUE(freshCommand1.cursorHistory.empty());
        for (const auto& name : c.files) {
            EXPECT_EQ(readBytes(fresh.path() + "/QQ群成员邮箱/" + name), "kept\r\n");
        }
        // When AllEmail.txt was itself the only file it exists beforehand, so only the other cases
        // check that none was created.
        if (c.files != std::vector<std::string>{"AllEmail.txt"}) {
            EXPECT_FALSE(exists(fresh.path() + "/QQ群成员邮箱/AllEmail.txt"));
        }
    }
}

// The unreadable file adds nothing to the counts, and its note follows the repeat sentence.
TEST_F(FileMenuTest, MergeSkipsAnUnreadableSourceAndSaysSo) {
    writeBytes(email("a.txt"), "a\r\n");
    makeUnreadableFile(email("b.txt"));
    writeBytes(email("c.txt"), "c\r\n");

    commands.MnuHebing();

    EXPECT_EQ(readBytes(email("AllEmail.txt")), "a\r\nc\r\n");
    EXPECT_EQ(ui.messages, std::vector<MessageShown>{question(mergedQuestion(
                               "合并完成，共合并2个邮箱。没有发现重复的邮箱。有1个文件无法读取，已跳过。"))});
}

TEST_F(FileMenuTest, MergeThatCannotWriteAllEmailTxtSaysSoInsteadOfSuccess) {
    writeBytes(email("a.txt"), "a\r\n");
    writeBytes(email("b.txt"), "b\r\n");
    // A folder at AllEmail.txt makes the final write fail; the cursor is still reset and the
    // success question is replaced by an Ok box.
    blockWithFolder(email("AllEmail.txt"));

    commands.MnuHebing();

    EXPECT_EQ(ui.messages,
              std::vector<MessageShown>{ok("无法写入文件：" + app() + "/QQ群成员邮箱/AllEmail.txt")});
    EXPECT_EQ(command1.cursorHistory, (std::vector<Cursor>{Cursor::Hourglass, Cursor::Default}));
    EXPECT_TRUE(shell.opened.empty());
    // AllEmail.txt in this list is the blocking folder. Any temporary file from writing would show
    // up here as an extra entry.
    EXPECT_EQ(entries(email()), (std::vector<std::string>{"AllEmail.txt", "a.txt", "b.txt"}))
        << "no temporary file is left behind";
}

TEST_F(FileMenuTest, MergeWithoutTheAddressFolderSaysSo) {
    std::filesystem::remove_all(email());
    commands.MnuHebing();
    // A plain file at the folder's path is refused with the same message as a missing folder.
    writeBytes(email(), "a plain file where the folder should be");
    commands.MnuHebing();

    EXPECT_EQ(ui.messages, std::vector<MessageShown>(2, ok("找不到文件夹：" + app() + "/QQ群成员邮箱")));
    EXPECT_TRUE(command1.cursorHistory.empty());
}

TEST_F(FileMenuTest, SecondMergeOrConversionWhileOneRunsIsIgnored) {
    writeBytes(email("a.txt"), "a\r\n");
    writeBytes(email("b.txt"), "b\r\n");
    int pumpsDuringMerge = 0;
    // The hook acts only while busy() is true, that is, inside the merge, and tries to start both
    // commands again from there.
    ui.onPump = [&] {
        if (!commands.busy())
            return;
        ++pumpsDuringMerge;
        EXPECT_EQ(command1.cursor(), Cursor::Hourglass);
        commands.MnuHebing();
        commands.Mnu_Convert();
    };

    commands.MnuHebing();

    EXPECT_GT(pumpsDuringMerge, 0) << "events run during the merge";
    EXPECT_EQ(ui.messages.size(), 1u) << "only the first merge's closing question";
    // Conversion output would land in the one-line folder, so an empty folder shows that
    // Mnu_Convert did nothing.
    EXPECT_TRUE(entries(oneLine()).empty()) << "no conversion ran";
    EXPECT_FALSE(commands.busy());

    ui.onPump = nullptr;
    commands.MnuHebing();
    EXPECT_EQ(ui.messages.size(), 2u) << "a merge after the first one runs";
}

TEST_F(FileMenuTest, LargeMergeLetsEventsRunByTimeNotPerLine) {
    std::string big;
    for (int i = 0; i < 50000; ++i) {
        // i % 30000 gives 30000 distinct addresses and 20000 repeats; b.txt adds a repeated 0 and
        // one new address, making 30001 and 20001.
        big += std::to_string(i % 30000) + "@qq.com\r\n";
    }
    writeBytes(email("a.txt"), big);
    writeBytes(email("b.txt"), "0@qq.com\r\nnew@qq.com\r\n");

    commands.MnuHebing();

    EXPECT_EQ(ui.messages, std::vector<MessageShown>{question(mergedQuestion(
                               "合并完成，共合并30001个邮箱。已自动为你去除了20001个重复的邮箱。"))});
    // Fewer than 1000 pumps over 50002 lines means events are let run by elapsed time rather than
    // once per line.
    EXPECT_LT(ui.pumps, 1000) << "pumped for (nearly) every line";
}

TEST_F(FileMenuTest, OpenMergedFile) {
    commands.Mnu_HebingEmail();
    // Before any merge has written AllEmail.txt, opening it shows an Ok box and opens nothing.
    EXPECT_EQ(ui.messages, std::vector<MessageShown>{ok("尚未合并")});
    EXPECT_TRUE(shell.opened.empty());

    writeBytes(email("AllEmail.txt"), "a\r\n");
    commands.Mnu_HebingEmail();
    EXPECT_EQ(shell.opened, std::vector<std::string>{app() + "/QQ群成员邮箱/AllEmail.txt"});
    EXPECT_EQ(ui.messages.size(), 1u);
}

} // namespace
} // namespace sorvane::app
