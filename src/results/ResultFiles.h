// The per-group result files and how they are named: the folder each lies
// in and the fixed ending after the group's file stem (one table, used by
// every writer), the stem itself, and what every writer is told about where
// and how it writes.
#pragma once

#include "common/WorkingFolderTable.h"
#include "extract/VersionProfile.h"
#include "platform/TextCodec.h"

#include <string>
#include <string_view>

namespace sorvane::results {

struct ResultFile {
    std::string_view folder;
    std::string_view suffix;
};

namespace files {
inline constexpr ResultFile kEmailFile{common::folders::kEmail, "成员QQ邮箱.txt"};
inline constexpr ResultFile kNumberFile{common::folders::kNumbers, "成员QQ号.txt"};
inline constexpr ResultFile kCardFile{common::folders::kCards, "成员群名片(昵称).txt"};
// The temporary files carry the names of other result files; their names do
// not describe what they hold (see the comments).
inline constexpr ResultFile kColumn2TempFile{common::folders::kTemp1,
                                             "成员QQ邮箱.txt"}; // column 2: group cards
inline constexpr ResultFile kColumn3TempFile{common::folders::kTemp2, "成员QQ号.txt"}; // column 3: nicknames
inline constexpr ResultFile kNumberTempFile{common::folders::kTemp3,
                                            "成员群名片(昵称).txt"}; // member numbers
inline constexpr ResultFile kCardNumberFile{common::folders::kCards, "成员群名片.txt"};
inline constexpr ResultFile kMailSheetText{common::folders::kMailSheets, "成员群名片.txt"};
inline constexpr ResultFile kNumberSheetText{common::folders::kNumberSheets, "成员群名片.txt"};
} // namespace files

// AppFolder joined with one result folder (no trailing "/").
std::string ResultFolderPath(const std::string& appFolder, std::string_view folder);

// Where a group's file lies. Stem and suffix become one file-name component
// directly in the folder, whatever the page put into the stem.
std::string ResultFilePath(const std::string& appFolder, const ResultFile& file, std::string_view stem);

// The group part of every per-group result file name:
// group name + "群(" + group number + ")"
std::string NamedStem(std::string_view number, std::string_view name);
// group number + "群"
std::string NumberStem(std::string_view number);

// The stem the version's file naming selects.
std::string FileStem(extract::FileNaming naming, std::string_view number, std::string_view name);

// What every result writer needs to know about where and how it writes.
struct ResultContext {
    // The program's folder; no trailing "/" except at the root.
    std::string appFolder;
    // The charset of the result files.
    const platform::ITextCodec& codec;
    // Placed after "@" in every mailbox address (the mail domain of the program's settings).
    std::string mailDomain;
};

} // namespace sorvane::results
