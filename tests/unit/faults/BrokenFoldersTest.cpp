// Result folders that are not what the program expects: a plain file in a
// folder's place, a folder removed while the program runs, a program folder
// or result folders that cannot be written. The program must not crash or
// hang, must name every file it could not write, and must leave everything
// else as a clean run would.
#include "FaultSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string_view>

namespace sorvane::faults {
namespace {

namespace fs = std::filesystem;

// The completion notice separates its lines with CR. This marker opens the list of files that
// could not be written.
constexpr std::string_view kUnwrittenInNotice = "\r以下文件未能写入：";

// The folder-relative paths the completion notice names as not written.
std::set<std::string> unwrittenIn(const std::string& notice, const std::string& app) {
    std::set<std::string> paths;
    // A notice without the marker names no file, which gives an empty set.
    const std::size_t at = notice.find(kUnwrittenInNotice);
    if (at == std::string::npos)
        return paths;
    std::string_view rest = std::string_view(notice).substr(at + kUnwrittenInNotice.size());
    const std::string prefix = app + "/";
    // Each CR-separated line should be an absolute path inside the program folder. The folder
    // prefix is cut off, so the result is comparable with snapshot paths. A line that is just the
    // prefix adds nothing.
    while (!rest.empty()) {
        const std::size_t cr = rest.find('\r');
        const std::string_view line = rest.substr(0, cr);
        if (!line.empty()) {
            // Using min keeps substr within a line that is shorter than the prefix, so the
            // comparison fails instead of reading past the line.
            EXPECT_EQ(line.substr(0, std::min(prefix.size(), line.size())), prefix)
                << "a named file outside the program folder: " << line;
            if (line.size() > prefix.size())
                paths.insert(std::string(line.substr(prefix.size())));
        }
        if (cr == std::string_view::npos)
            break;
        rest.remove_prefix(cr + 1);
    }
    return paths;
}

bool under(const std::string& path, std::string_view folder) {
    // The path must be longer than the folder and have '/' right after it. So "temp1/x" is under
    // "temp1", while "temp10/x" and "temp1" itself are not.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The name under which the notice names a file: a sheet by its ".txt" name
// before the rename to ".xls".
std::string namedAs(const std::string& path) {
    // For example, "sheets/a.xls" is reported as "sheets/a.txt", the name the file had when its
    // write failed.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".xls") == 0) {
        return path.substr(0, path.size() - 4) + ".txt";
    }
    return path;
}

// The files the second tree holds anew or changed against the first.
std::set<std::string> writtenBetween(const Tree& first, const Tree& second) {
    std::set<std::string> written;
    for (const auto& [path, content] : second) {
        auto it = first.find(path);
        // A path counts as written when it is new in the second tree or its content changed.
        if (it == first.end() || it->second != content)
            written.insert(path);
    }
    return written;
}

std::string variantName(Variant v) {
    // Only these two variants are used in this file, so any variant other than XpVista is printed
    // as Other.
    return v == Variant::XpVista ? "XpVista" : "Other";
}

// Whether the file at path is made from the files of folder: reading whole
// rows, the sheets come from the card files; reading columns, the
// card-number file and the sheets come from the temporary files.
bool madeFrom(Variant variant, std::string_view folder, const std::string& path) {
    // With Other, only the card folder feeds the mail and number sheets. With XpVista, any folder
    // whose name begins with "temp" feeds the sheets and any path containing that file name.
    const bool sheet = under(path, kMailSheetFolder) || under(path, kNumberSheetFolder);
    if (variant == Variant::Other)
        return folder == kCardFolder && sheet;
    return folder.substr(0, 4) == "temp" && (sheet || path.find("成员群名片.txt") != std::string::npos);
}

// Each of these five folders is blocked in turn, under both variants.
constexpr const char* kResultFolders[] = {kNumberFolder, kEmailFolder, kCardFolder, kMailSheetFolder,
                                          kNumberSheetFolder};

// A clean run in its own folder produces the expected tree. The broken run then must name exactly
// the files the clean run put under the blocked folder, with sheets listed by their ".txt" names,
// and must match the clean tree in everything else.
TEST(BrokenFolders, PlainFileInPlaceOfAResultFolder) {
    for (Variant variant : {Variant::Other, Variant::XpVista}) {
        for (const char* folder : kResultFolders) {
            SCOPED_TRACE(variantName(variant) + ", " + folder);
            fake::TempFolder clean, broken;
            Tree expected;
            {
                FakeProgram program(clean.path(), variant);
                ASSERT_TRUE(program.extract("123", "某群", 4));
                expected = snapshot(clean.path());
            }
            FakeProgram program(broken.path(), variant);
            const std::string blocked = broken.path() + "/" + folder;
            // Whatever is at the path is removed first, so that a plain file can take the folder's
            // place.
            fs::remove_all(blocked);
            writeFile(blocked, "not a folder");

            ASSERT_TRUE(program.extract("123", "某群", 4));
            // The single message is the completion notice.
            ASSERT_EQ(program.messages().size(), 1u);
            std::set<std::string> named;
            for (const auto& [path, content] : expected) {
                if (under(path, folder))
                    named.insert(namedAs(path));
            }
            ASSERT_FALSE(named.empty());
            EXPECT_EQ(unwrittenIn(program.messages()[0], broken.path()), named);

            Tree after = snapshot(broken.path());
            // The plain file must be left as it was. It is then dropped from the comparison,
            // because the clean tree has a folder there.
            EXPECT_EQ(after[folder], "not a folder");
            after.erase(folder);
            // Nothing is made from the files that could not be written.
            for (auto it = expected.begin(); it != expected.end();) {
                // Files under the blocked folder, and files built from it, are left out of the
                // expected tree.
                it = under(it->first, folder) || madeFrom(variant, folder, it->first) ? expected.erase(it)
                                                                                      : std::next(it);
            }
            EXPECT_EQ(after, expected);
        }
    }
}

// When a File menu item finds a plain file in place of its folder, it shows one message naming
// that path and changes nothing on disk.
TEST(BrokenFolders, PlainFileInPlaceOfTheFoldersOfTheFileMenu) {
    struct Case {
        const char* folder;
        const char* item;
    } cases[] = {{kEmailFolder, "MnuHebing"}, {kEmailFolder, "Mnu_Convert"}, {kOneLineFolder, "Mnu_Convert"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " with " + c.folder);
        fake::TempFolder app;
        makeWorkingFolders(app.path());
        writeFile(app.path() + "/" + kEmailFolder + "/a.txt", addressLines(1, 3));
        writeFile(app.path() + "/" + kEmailFolder + "/b.txt", addressLines(2, 3));
        const std::string blocked = app.path() + "/" + c.folder;
        fs::remove_all(blocked);
        writeFile(blocked, "not a folder");
        const Tree before = snapshot(app.path());

        FakeProgram program(app.path());
        program.menu(c.item);
        EXPECT_EQ(program.messages(), std::vector<std::string>{"找不到文件夹：" + blocked});
        EXPECT_EQ(snapshot(app.path()), before);
    }
}

// Only the folder removed between the two passes should show up in the second notice. Everything
// built without it must match a clean run of the same two passes.
TEST(BrokenFolders, ResultFolderRemovedBetweenExtractions) {
    struct Case {
        Variant variant;
        const char* folder;
    } cases[] = {{Variant::Other, kNumberFolder},      {Variant::Other, kEmailFolder},
                 {Variant::Other, kCardFolder},        {Variant::Other, kMailSheetFolder},
                 {Variant::Other, kNumberSheetFolder}, {Variant::XpVista, kCardFolder},
                 {Variant::XpVista, kMailSheetFolder}, {Variant::XpVista, "temp1"},
                 {Variant::XpVista, "temp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(variantName(c.variant) + ", " + c.folder);
        fake::TempFolder clean, broken;
        Tree firstPass, expected;
        {
            FakeProgram program(clean.path(), c.variant);
            ASSERT_TRUE(program.extract("123", "某群", 3));
            firstPass = snapshot(clean.path());
            ASSERT_TRUE(program.extract("456", "另一群", 5));
            expected = snapshot(clean.path());
        }
        FakeProgram program(broken.path(), c.variant);
        ASSERT_TRUE(program.extract("123", "某群", 3));
        fs::remove_all(broken.path() + "/" + c.folder);
        ASSERT_TRUE(program.extract("456", "另一群", 5));
        ASSERT_EQ(program.messages().size(), 2u);
        // The first pass ran with every folder in place, so its notice names nothing.
        EXPECT_EQ(unwrittenIn(program.messages()[0], broken.path()), std::set<std::string>{});

        // Named: what the second pass writes into the missing folder. Reading
        // whole rows, every pass makes the sheets of every group again.
        std::set<std::string> named;
        const std::set<std::string> written = writtenBetween(firstPass, expected);
        for (const auto& [path, content] : expected) {
            // Reading whole rows, every pass rebuilds the sheets of every group. So every sheet in
            // a removed sheet folder is named, not only the sheets the second pass changed.
            const bool remade =
                c.variant == Variant::Other && (std::string_view(c.folder) == kMailSheetFolder ||
                                                std::string_view(c.folder) == kNumberSheetFolder);
            if (under(path, c.folder) && (written.count(path) || remade))
                named.insert(namedAs(path));
        }
        ASSERT_FALSE(named.empty());
        EXPECT_EQ(unwrittenIn(program.messages()[1], broken.path()), named);

        // Everything outside the folder is as a clean run leaves it, except
        // what is made from the missing folder's files.
        const Tree after = snapshot(broken.path());
        for (const auto& [path, content] : expected) {
            // Files the second pass builds from the removed folder's contents are not compared.
            if (under(path, c.folder) || madeFrom(c.variant, c.folder, path))
                continue;
            auto it = after.find(path);
            ASSERT_NE(it, after.end()) << path << " is missing";
            EXPECT_EQ(it->second, content) << path;
        }
    }
}

TEST(BrokenFolders, ProgramFolderThatCannotBeWritten) {
    // A 64 KiB tmpfs that can be remounted read-only stands in for a program folder that cannot be
    // written. Where the mount is not possible, the test is skipped.
    SmallDisk disk(64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "a read-only folder needs a read-only tmpfs: " << disk.why();
    ASSERT_TRUE(disk.makeReadOnly());

    FakeProgram program(disk.path());
    ASSERT_TRUE(program.extract("123", "某群", 3));
    ASSERT_EQ(program.messages().size(), 1u);
    const std::set<std::string> named = unwrittenIn(program.messages()[0], disk.path());
    // The notice names exactly the three text files of the group.
    EXPECT_EQ(named, (std::set<std::string>{std::string(kEmailFolder) + "/某群群(123)成员QQ邮箱.txt",
                                            std::string(kNumberFolder) + "/某群群(123)成员QQ号.txt",
                                            std::string(kCardFolder) + "/某群群(123)成员群名片(昵称).txt"}));
    program.menu("MnuHebing");
    program.menu("Mnu_Convert");
    program.close();
    // The extraction, the two menu items and close give three messages in all, and the folder
    // stays empty.
    EXPECT_EQ(program.messages().size(), 3u);
    EXPECT_TRUE(fs::is_empty(disk.path()));
}

// An earlier run fills the folders, and extra merged and one-line files are added before the disk
// is made read-only. Afterwards, every email file except AllEmail must be named as unwritten, and
// the tree must stay byte for byte as before.
TEST(BrokenFolders, ResultFoldersThatCannotBeWrittenKeepTheirFiles) {
    SmallDisk disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "read-only folders need a read-only tmpfs: " << disk.why();
    {
        FakeProgram program(disk.path());
        ASSERT_TRUE(program.extract("123", "某群", 3));
        program.close();
    }
    makeWorkingFolders(disk.path());
    writeFile(disk.path() + "/" + kEmailFolder + "/AllEmail.txt", "old@qq.com\r\n");
    writeFile(disk.path() + "/" + kOneLineFolder + "/某群群(123)成员QQ邮箱.txt", "old;\r\n");
    const Tree before = snapshot(disk.path());
    ASSERT_TRUE(disk.makeReadOnly());

    FakeProgram program(disk.path());
    ASSERT_TRUE(program.extract("123", "某群", 6));
    const std::set<std::string> named = unwrittenIn(program.messages().at(0), disk.path());
    for (const auto& [path, content] : before) {
        if (under(path, kEmailFolder) && path.find("AllEmail") == std::string::npos) {
            EXPECT_TRUE(named.count(path)) << path << " is not named";
        }
    }
    program.menu("MnuHebing");
    program.menu("Mnu_Convert");
    program.close();
    const auto messages = program.messages();
    ASSERT_EQ(messages.size(), 4u);
    // A call to rfind with position 0 only matches at the start, so this checks that the merge
    // message begins with the failure text and the AllEmail path.
    EXPECT_EQ(messages[1].rfind("无法写入文件：" + disk.path() + "/" + kEmailFolder + "/AllEmail.txt", 0), 0u)
        << messages[1];
    // The last of the four messages must also begin with the failure text.
    EXPECT_EQ(messages[3].rfind("无法写入文件：", 0), 0u) << messages[3];
    EXPECT_EQ(snapshot(disk.path()), before);
}

} // namespace
} // namespace sorvane::faults
