// A member's cells read back from a line of a group's names file, for the
// workbook. The names files were written for people, not for reading back,
// so where a name holds the separator the split is a choice (stated below).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvane::results {

struct MemberCells {
    std::string card;     // group card (cell 2 of the member table)
    std::string nickname; // nickname (cell 3)
    std::string number;   // member number (cell 4)
};

// A CardFile line: card "," nickname "," number "。". The number is what
// follows the last ",", the card what precedes the first one, the nickname
// everything between (so a "," in a nickname survives; one in a card moves
// its tail into the nickname). Nothing for an empty line.
std::optional<MemberCells> CellsFromCardLine(std::string_view line);

// A CardNumberFile line: card "(" nickname ")：" number, or card "：" number
// when the nickname is empty. The number follows the last "："; the
// nickname is the text inside the parentheses that close the names (matched
// from the end, so "张三(zs(1))" gives "zs(1)"). Nothing for an empty line.
std::optional<MemberCells> CellsFromCardNumberLine(std::string_view line);

} // namespace sorvane::results
