/*
 * Each document read runs one page script through the shared ScriptRunner and hands the raw answer
 * text to the matching parser in extract. When the runner gives no answer, that failure is
 * returned and no parser runs.
 */
#include "platform/wx/WxDocument.h"

#include "extract/PageAnswer.h"
#include "platform/wx/PageScripts.h"
#include "platform/wx/ScriptRunner.h"

namespace sorvane::platform::wx {

namespace {

// Runs the script and hands its raw answer to the program's answer parser.
template <class Parse>
auto readWith(ScriptRunner& runner, const std::string& script, Parse parse) -> decltype(parse("")) {
    const PageRead<std::string> answer = runner.run(script);
    if (answer.failed()) {
        return answer.failure();
    }
    // The parser decides the result type, so one helper serves text, integer, table and done
    // answers.
    return parse(answer.value());
}

} // namespace

PageRead<std::string> WxDocument::elementText(const std::string& id) {
    return readWith(runner_, scripts::elementText(id), extract::ParseTextAnswer);
}

PageRead<std::string> WxDocument::bodyText() {
    return readWith(runner_, scripts::bodyText(), extract::ParseTextAnswer);
}

PageRead<long long> WxDocument::scrollHeight() {
    return readWith(runner_, scripts::scrollHeight(), extract::ParseIntegerAnswer);
}

bool WxDocument::scrollWindowTo(long long x, long long y) {
    // Scrolling reports only whether the page answered with a valid done reply.
    return readWith(runner_, scripts::scrollWindowTo(x, y), extract::ParseDoneAnswer).hasValue();
}

PageRead<TablesSnapshot> WxDocument::tables() {
    return readWith(runner_, scripts::tables(), extract::ParseTablesAnswer);
}

PageRead<long long> WxDocument::memberRowCount() {
    return readWith(runner_, scripts::memberRowCount(), extract::ParseIntegerAnswer);
}

} // namespace sorvane::platform::wx
