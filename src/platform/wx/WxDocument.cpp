#include "platform/wx/WxDocument.h"

#include "platform/wx/PageScripts.h"
#include "platform/wx/ScriptReply.h"
#include "platform/wx/ScriptRunner.h"

namespace sorvane::platform::wx {

std::optional<std::string> WxDocument::elementText(const std::string& id) {
    const std::optional<std::string> answer = runner_.run(scripts::elementText(id));
    return answer ? replyText(*answer) : std::nullopt;
}

std::optional<std::string> WxDocument::bodyText() {
    const std::optional<std::string> answer = runner_.run(scripts::bodyText());
    return answer ? replyText(*answer) : std::nullopt;
}

std::optional<long long> WxDocument::scrollHeight() {
    const std::optional<std::string> answer = runner_.run(scripts::scrollHeight());
    return answer ? replyInteger(*answer) : std::nullopt;
}

bool WxDocument::scrollWindowTo(long long x, long long y) {
    const std::optional<std::string> answer = runner_.run(scripts::scrollWindowTo(x, y));
    return answer && replySucceeded(*answer);
}

std::optional<TablesSnapshot> WxDocument::tables() {
    const std::optional<std::string> answer = runner_.run(scripts::tables());
    return answer ? replyTables(*answer) : std::nullopt;
}

} // namespace sorvane::platform::wx
