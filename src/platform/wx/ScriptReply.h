// Reading the answers of the page scripts (see PageScripts.h). An answer that
// is not valid JSON or not in the expected shape reads as nothing; page text
// of any size or content never makes this throw.
#pragma once

#include "platform/Browser.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace sorvane::platform::wx {

// The value of a successful answer ("v"); nothing for a failed or broken one.
std::optional<nlohmann::json> replyValue(std::string_view answer);

std::optional<std::string> replyText(std::string_view answer);
std::optional<long long> replyInteger(std::string_view answer);
bool replySucceeded(std::string_view answer);
std::optional<TablesSnapshot> replyTables(std::string_view answer);

} // namespace sorvane::platform::wx
