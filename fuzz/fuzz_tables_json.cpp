// The table snapshot a page script returns, as arbitrary bytes. Whatever the
// parser accepts holds only well-formed UTF-8, survives being written as
// JSON and read again, and turns into member lists equal to those of a plain
// reference reader for every reading variant.
#include "FuzzSupport.h"
#include "extract/MemberTableReader.h"
#include "extract/TablesJson.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

using namespace sorvane;
using extract::ReadingVariant;

namespace {

// Strips only ASCII spaces from both ends; tabs and other blanks stay part of the cell.
std::string trimmed(const std::string& cell) {
    std::size_t first = 0, last = cell.size();
    while (first < last && cell[first] == ' ') ++first;
    while (last > first && cell[last - 1] == ' ') --last;
    return cell.substr(first, last - first);
}

// Row 0 of each table is skipped as a header. A row needs more than four cells to add to the two
// address lists, more than two for the other lists.
extract::MemberLists referenceMembers(const platform::TablesSnapshot& tables, ReadingVariant variant,
                                      const std::string& domain) {
    const std::string suffix = "@" + domain;
    extract::MemberLists lists;
    for (const auto& table : tables) {
        for (std::size_t r = 1; r < table.size(); ++r) {
            const auto& row = table[r];
            if (row.size() > 4) {
                lists.emailList += trimmed(row[4]) + suffix + "\r\n";
                // The number is the address line with the suffix removed by the reference replace,
                // so with domain "@" the suffix is "@@".
                lists.numberList += fuzz::referenceReplace(trimmed(row[4]) + suffix, suffix, "") + "\r\n";
            }
            // XpVista keeps cells 2 and 3 as separate lists. The other variants join cells 2 to 4
            // with commas, e.g. row {"h","n"," x ","y"} gives "x,y。".
            if (variant == ReadingVariant::XpVista) {
                if (row.size() > 2) lists.column2List += trimmed(row[2]) + "\r\n";
                if (row.size() > 3) lists.column3List += trimmed(row[3]) + "\r\n";
            } else if (row.size() > 2) {
                std::string line;
                for (std::size_t k = 2; k <= 4 && k < row.size(); ++k) {
                    if (k > 2) line += ",";
                    line += trimmed(row[k]);
                }
                lists.memberRowList += line + "。\r\n";
            }
        }
    }
    return lists;
}

bool sameLists(const extract::MemberLists& a, const extract::MemberLists& b) {
    return a.emailList == b.emailList && a.numberList == b.numberList && a.column2List == b.column2List &&
           a.column3List == b.column3List && a.memberRowList == b.memberRowList;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto tables = extract::ParseTablesJson(json);
    // Input the parser rejects has nothing further to check.
    if (!tables) return 0;

    // Each parsed table is written back as an array of arrays of strings, so the dump below is the
    // parser's own result in JSON form.
    nlohmann::json again = nlohmann::json::array();
    for (const auto& table : *tables) {
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& row : table) {
            for (const std::string& cell : row) FUZZ_CHECK(fuzz::isValidUtf8(cell));
            rows.push_back(row);
        }
        again.push_back(std::move(rows));
    }
    // The rewritten text must parse again to exactly the same tables.
    const auto reparsed = extract::ParseTablesJson(again.dump());
    FUZZ_CHECK(reparsed && *reparsed == *tables);

    // The usual domain, and one whose suffix "@@" overlaps itself.
    for (const std::string domain : {"qq.com", "@"}) {
        // Every variant is checked against the reference for both domains.
        for (ReadingVariant variant : {ReadingVariant::XpVista, ReadingVariant::Win7, ReadingVariant::Other}) {
            const extract::MemberLists lists = extract::ReadMembers(*tables, variant, domain);
            FUZZ_CHECK(sameLists(lists, referenceMembers(*tables, variant, domain)));
        }
    }
    return 0;
}
