// The ten working folders directly under the program's folder: seven that
// receive results and three scratch folders that live from one start-up to
// the next normal close. Their names are fixed; other parts of the program
// use the constants below rather than spelling a name again.
#pragma once

#include <array>
#include <string>

namespace sorvane::app {

namespace folders {
inline constexpr char kNumbers[] = "QQ群成员";                       // NumberFile
inline constexpr char kEmail[] = "QQ群成员邮箱";                     // EmailFile, AllEmail.txt
inline constexpr char kCardSheet[] = "QQ群成员群名片(昵称)Excel";    // MailSheet
inline constexpr char kCard[] = "QQ群成员群名片(昵称)";              // CardFile, CardNumberFile
inline constexpr char kNumberSheet[] = "QQ群成员号码Excel";          // NumberSheet
inline constexpr char kEmailOneLine[] = "QQ群成员邮箱(不换行格式)";  // one-line address files
inline constexpr char kCardUnused[] = "QQ群成员群名片";              // created, never written
inline constexpr char kTemp1[] = "temp1";                             // Column2TempFile
inline constexpr char kTemp2[] = "temp2";                             // Column3TempFile
inline constexpr char kTemp3[] = "temp3";                             // NumberTempFile

// All ten in the order they are created.
inline constexpr std::array<const char*, 10> kResultFolders{
    kNumbers, kEmail, kCardSheet, kCard, kNumberSheet, kEmailOneLine, kCardUnused,
    kTemp1,   kTemp2, kTemp3};
// The scratch folders in the order they are deleted.
inline constexpr std::array<const char*, 3> kTempFolders{kTemp1, kTemp2, kTemp3};
} // namespace folders

// Creates each working folder that does not exist yet, one level directly
// under appFolder, in table order. Existing folders and their content stay
// untouched. A folder that cannot be made (no permission, a plain file of the
// same name) stays missing and the next one is still tried. Never throws.
void CreateWorkingFolders(const std::string& appFolder);

// Removes temp1, temp2 and temp3 with everything in them, read-only files and
// folders included. A symbolic link is removed as a link: nothing outside the
// folders is ever touched. Whatever cannot be removed stays, and the next
// folder is still tried. Never throws.
void DeleteTempFolders(const std::string& appFolder);

} // namespace sorvane::app
