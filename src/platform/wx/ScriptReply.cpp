/*
 * Reads the JSON answers of page scripts, each expected to be an object with a boolean "ok" and a
 * value "v". replyValue is the common gate: text that does not parse, is not an object, lacks a
 * true "ok" or lacks "v" reads as nothing. The other readers take that value and check its type,
 * so a wrong type also reads as nothing.
 */
#include "platform/wx/ScriptReply.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace sorvane::platform::wx {

std::optional<nlohmann::json> replyValue(std::string_view answer) {
    // With exceptions off, malformed text parses to a discarded value, which fails the object test
    // below.
    nlohmann::json reply = nlohmann::json::parse(answer, nullptr, /*allow_exceptions=*/false);
    if (!reply.is_object()) {
        return std::nullopt;
    }
    const auto ok = reply.find("ok");
    // Only a real boolean true counts; "true" as a string or the number 1 reads as a failed
    // answer.
    if (ok == reply.end() || !ok->is_boolean() || !ok->get<bool>()) {
        return std::nullopt;
    }
    const auto value = reply.find("v");
    if (value == reply.end()) {
        return std::nullopt;
    }
    return std::move(*value);
}

std::optional<std::string> replyText(std::string_view answer) {
    std::optional<nlohmann::json> value = replyValue(answer);
    if (!value || !value->is_string()) {
        return std::nullopt;
    }
    return std::move(value->get_ref<std::string&>());
}

std::optional<long long> replyInteger(std::string_view answer) {
    const std::optional<nlohmann::json> value = replyValue(answer);
    if (!value || !value->is_number()) {
        return std::nullopt;
    }
    if (value->is_number_integer()) {
        return value->get<long long>();
    }
    // A non-integer number is rounded to nearest, so 3.6 reads as 4; NaN, infinity or a magnitude
    // above the long long maximum reads as nothing.
    const double d = value->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<long long>::max())) {
        return std::nullopt;
    }
    return static_cast<long long>(std::llround(d));
}

bool replySucceeded(std::string_view answer) {
    return replyValue(answer).has_value();
}

std::optional<TablesSnapshot> replyTables(std::string_view answer) {
    std::optional<nlohmann::json> value = replyValue(answer);
    if (!value || !value->is_array()) {
        return std::nullopt;
    }
    TablesSnapshot snapshot;
    snapshot.reserve(value->size());
    for (nlohmann::json& table : *value) {
        // Tables and rows are added before their type is checked, so a non-array keeps its place
        // as an empty entry and later indices stay aligned.
        Table& rowsOut = snapshot.emplace_back();
        if (!table.is_array()) {
            continue;
        }
        rowsOut.reserve(table.size());
        for (nlohmann::json& row : table) {
            TableRow& cellsOut = rowsOut.emplace_back();
            // A row that could not be read stays an empty row.
            if (!row.is_array()) {
                continue;
            }
            cellsOut.reserve(row.size());
            for (nlohmann::json& cell : row) {
                // A cell that is not a string becomes an empty string, so [["a",1]] reads as one
                // row ["a",""].
                cellsOut.push_back(cell.is_string() ? std::move(cell.get_ref<std::string&>())
                                                    : std::string());
            }
        }
    }
    return snapshot;
}

} // namespace sorvane::platform::wx
