// The ten folders the program keeps beside its results, in the order it
// creates them, spelt out as a user sees them: tests compare with these
// literals, not with the program's own folder table.
#pragma once

#include <string>
#include <vector>

namespace sorvane::fake {

inline const std::vector<std::string> kWorkingFolderNames{"QQ群成员",
                                                          "QQ群成员邮箱",
                                                          "QQ群成员群名片(昵称)Excel",
                                                          "QQ群成员群名片(昵称)",
                                                          "QQ群成员号码Excel",
                                                          "QQ群成员邮箱(不换行格式)",
                                                          "QQ群成员群名片",
                                                          "temp1",
                                                          "temp2",
                                                          "temp3"};

} // namespace sorvane::fake
