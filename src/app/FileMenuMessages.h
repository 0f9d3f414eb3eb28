// The texts the File-menu commands (app/FileMenuCommands.h) show, in one place.
#pragma once

#include "common/ProgramTexts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane::app::messages {

using common::kAppTitle;
using common::kQuestionTitle;

inline constexpr std::string_view kNoFiles = "文件夹中没有文件";
inline constexpr std::string_view kOnlyOneFile = "文件夹中只有一个文件，不需要合并";
inline constexpr std::string_view kNotMerged = "尚未合并";
inline constexpr std::string_view kConvertQuestion = "要把邮箱提取结果转换成分号分割并连续排列的形式吗？";
inline constexpr std::string_view kConvertDone =
    "转换完毕！请点击“文件”菜单的子菜单“打开不换行格式邮箱提取结果”查看。";
inline constexpr std::string_view kNotConverted = "尚未转换";

// The closing question of a merge. The sentence on unreadable files appears
// only when there were any, so the usual texts stay as they always were.
std::string MergeDoneQuestion(std::size_t merged, std::size_t duplicates, std::size_t unreadable);

// The conversion's closing message, with the sentence on unreadable files
// when there were any.
std::string ConvertDoneText(std::size_t unreadable);

// Shown instead of a success message when output files could not be written.
std::string CannotWriteText(const std::vector<std::string>& paths, std::size_t unreadable);

// The closing question of the workbook export: names the file and offers
// to open it.
std::string ExportDoneQuestion(std::string_view path, std::size_t unreadable);

// Shown when a folder the command works on does not exist.
std::string FolderMissingText(std::string_view folder);

} // namespace sorvane::app::messages
