// The engine's answer to a page script, as arbitrary bytes, read by the
// program's one answer parser. Compared with a plain reference reader built
// on the JSON library's document tree: both agree on every answer the
// library reads as a document. Whatever the parser accepts holds only
// well-formed UTF-8, survives being written as an answer and read again, and
// turns into member lists equal to those of a plain reference reader for
// every reading variant.
#include "FuzzSupport.h"
#include "extract/MemberTableReader.h"
#include "pagescript/AnswerTextRepair.h"
#include "pagescript/PageAnswer.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace sorvane;
using extract::ReadingVariant;
using nlohmann::json;
using platform::PageRead;
using platform::ReadFailure;

namespace {

std::string trimmed(const std::string& cell) {
    std::size_t first = 0, last = cell.size();
    while (first < last && cell[first] == ' ')
        ++first;
    while (last > first && cell[last - 1] == ' ')
        --last;
    return cell.substr(first, last - first);
}

extract::MemberLists referenceMembers(const platform::TablesSnapshot& tables, ReadingVariant variant,
                                      const std::string& domain) {
    const std::string suffix = "@" + domain;
    extract::MemberLists lists;
    for (const auto& table : tables) {
        for (std::size_t r = 1; r < table.size(); ++r) {
            const auto& row = table[r];
            if (row.size() > 4) {
                lists.emailList += trimmed(row[4]) + suffix + "\r\n";
                lists.numberList += fuzz::referenceReplace(trimmed(row[4]) + suffix, suffix, "") + "\r\n";
            }
            if (variant == ReadingVariant::XpVista) {
                if (row.size() > 2)
                    lists.column2List += trimmed(row[2]) + "\r\n";
                if (row.size() > 3)
                    lists.column3List += trimmed(row[3]) + "\r\n";
            } else if (row.size() > 2) {
                std::string line;
                for (std::size_t k = 2; k <= 4 && k < row.size(); ++k) {
                    if (k > 2)
                        line += ",";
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

// The reference: the library's document tree of the mended text, then the
// rules of PageAnswer.h applied by walking it.
struct Reference {
    bool readable = false; // the library read the text as a document
    PageRead<platform::TablesSnapshot> tables = ReadFailure::Malformed;
    PageRead<std::string> text = ReadFailure::Malformed;
};

// A cell, with floats compared by value: the tree keeps no digits as written.
bool sameCell(const std::string& cell, const json& reference) {
    if (reference.is_string())
        return cell == reference.get<std::string>();
    if (reference.is_number_integer())
        return cell == reference.dump();
    if (reference.is_number_float())
        return std::strtod(cell.c_str(), nullptr) == reference.get<double>();
    return cell.empty();
}

Reference referenceRead(std::string_view answer, const json*& value) {
    static json doc;
    Reference ref;
    const auto mended = pagescript::RepairedAnswerText(answer);
    const std::string text = mended ? *mended : std::string(answer);
    doc = json::parse(text, nullptr, false);
    value = nullptr;
    if (doc.is_discarded())
        return ref;
    ref.readable = true;
    if (!doc.is_object() || !doc.contains("ok") || !doc["ok"].is_boolean())
        return ref;
    if (!doc["ok"].get<bool>()) {
        const bool unreadable =
            doc.contains("unreadable") && doc["unreadable"].is_boolean() && doc["unreadable"].get<bool>();
        ref.tables = unreadable ? ReadFailure::Unreadable : ReadFailure::ScriptError;
        ref.text = ref.tables.failure();
        return ref;
    }
    if (!doc.contains("v"))
        return ref;
    value = &doc["v"];
    if (value->is_null())
        ref.text = platform::NotThere{};
    if (value->is_string())
        ref.text = value->get<std::string>();
    return ref;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const auto read = pagescript::ParseTablesAnswer(answer);
    const auto textRead = pagescript::ParseTextAnswer(answer);

    const json* value = nullptr;
    const Reference ref = referenceRead(answer, value);
    if (ref.readable) {
        FUZZ_CHECK(textRead == ref.text);
        if (value && value->is_array()) {
            FUZZ_CHECK(read.hasValue());
            const auto& tables = read.value();
            FUZZ_CHECK(tables.size() == value->size());
            for (std::size_t t = 0; t < tables.size(); ++t) {
                const json& table = (*value)[t];
                FUZZ_CHECK(tables[t].size() == (table.is_array() ? table.size() : 0));
                for (std::size_t r = 0; r < tables[t].size(); ++r) {
                    const json& row = table[r];
                    FUZZ_CHECK(tables[t][r].size() == (row.is_array() ? row.size() : 0));
                    for (std::size_t c = 0; c < tables[t][r].size(); ++c) {
                        FUZZ_CHECK(sameCell(tables[t][r][c], row[c]));
                    }
                }
            }
        } else if (value) {
            FUZZ_CHECK(read.failed() && read.failure() == ReadFailure::Malformed);
        } else {
            FUZZ_CHECK(read == ref.tables);
        }
    }
    if (!read.hasValue())
        return 0;
    const auto& tables = read.value();

    json again = json::array();
    for (const auto& table : tables) {
        json rows = json::array();
        for (const auto& row : table) {
            for (const std::string& cell : row)
                FUZZ_CHECK(fuzz::isValidUtf8(cell));
            rows.push_back(row);
        }
        again.push_back(std::move(rows));
    }
    const auto reparsed = pagescript::ParseTablesAnswer(json{{"ok", true}, {"v", again}}.dump());
    FUZZ_CHECK(reparsed.hasValue() && reparsed.value() == tables);

    // The usual domain, and one whose suffix "@@" overlaps itself.
    for (const std::string domain : {"qq.com", "@"}) {
        for (ReadingVariant variant :
             {ReadingVariant::XpVista, ReadingVariant::Win7, ReadingVariant::Other}) {
            const extract::MemberLists lists = extract::ReadMembers(tables, variant, domain);
            FUZZ_CHECK(sameLists(lists, referenceMembers(tables, variant, domain)));
        }
    }
    return 0;
}
