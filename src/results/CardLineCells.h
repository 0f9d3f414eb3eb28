// A member's cells read back from a line of a group's names file, for the
// workbook. The names files were written for people, not for reading back,
// so where a name holds the separator the split is a choice (stated below).
// The cells are named as the member table's columns are everywhere
// (extract/MemberLists.h): column 2 the group card, column 3 the nickname.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvane::results {

struct MemberCells {
    std::string column2; // cell 2: the group card (群名片)
    std::string column3; // cell 3: the nickname (昵称)
    std::string number;  // cell 4: the member number
};

// A CardFile line: column 2 "," column 3 "," number "。". The number is
// what follows the last ",", column 2 what precedes the first one, column 3
// everything between (so a "," in a nickname survives; one in a group card
// moves its tail into column 3). Nothing for an empty line.
std::optional<MemberCells> CellsFromCardLine(std::string_view line);

// A CardNumberFile line: column 2 "(" column 3 ")：" number, or column 2
// "：" number when column 3 is empty. The number follows the last "："; column
// 3 is the text inside the parentheses that close the names (matched from the
// end, so "张三(zs(1))" gives "zs(1)"). Nothing for an empty line.
std::optional<MemberCells> CellsFromCardNumberLine(std::string_view line);

} // namespace sorvane::results
