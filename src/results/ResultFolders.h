// The result folders under the program's folder that the writers and the
// File-menu commands use. Each is one folder level directly under AppFolder.
#pragma once

#include <string_view>

namespace sorvane::results::folders {

inline constexpr std::string_view kNumbers = "QQ群成员";
inline constexpr std::string_view kEmail = "QQ群成员邮箱";
inline constexpr std::string_view kMailSheets = "QQ群成员群名片(昵称)Excel";
inline constexpr std::string_view kCards = "QQ群成员群名片(昵称)";
inline constexpr std::string_view kNumberSheets = "QQ群成员号码Excel";
inline constexpr std::string_view kOneLine = "QQ群成员邮箱(不换行格式)";
inline constexpr std::string_view kTemp1 = "temp1";
inline constexpr std::string_view kTemp2 = "temp2";
inline constexpr std::string_view kTemp3 = "temp3";

} // namespace sorvane::results::folders
