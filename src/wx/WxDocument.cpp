/*
 * Implements each document read as one page script, taken from pagescript::scripts and run on the
 * shared ScriptRunner. The script's string answer goes to the matching pagescript parser, which
 * yields the typed result.
 */
#include "wx/WxDocument.h"

#include "pagescript/PageAnswer.h"
#include "pagescript/PageScripts.h"
#include "wx/ScriptRunner.h"

namespace sorvane::wx {

namespace {

// Runs the script and hands its raw answer to the program's answer parser.
template <class Parse>
auto readWith(ScriptRunner& runner, const std::string& script, Parse parse) -> decltype(parse("")) {
    const platform::PageRead<std::string> answer = runner.run(script);
    // A failed run returns its failure as the parser's result type, so the parser only ever sees
    // the answer of a script that ran.
    if (answer.failed()) {
        return answer.failure();
    }
    return parse(answer.value());
}

} // namespace

platform::PageRead<std::string> WxDocument::elementText(const std::string& id) {
    return readWith(runner_, pagescript::scripts::elementText(id), pagescript::ParseTextAnswer);
}

platform::PageRead<std::string> WxDocument::bodyText() {
    return readWith(runner_, pagescript::scripts::bodyText(), pagescript::ParseTextAnswer);
}

platform::PageRead<long long> WxDocument::scrollHeight() {
    return readWith(runner_, pagescript::scripts::scrollHeight(), pagescript::ParseIntegerAnswer);
}

bool WxDocument::scrollWindowTo(long long x, long long y) {
    // The read is reduced to a bool: true only when the script ran and its answer parsed as done.
    return readWith(runner_, pagescript::scripts::scrollWindowTo(x, y), pagescript::ParseDoneAnswer)
        .hasValue();
}

platform::PageRead<platform::TablesSnapshot> WxDocument::tables() {
    return readWith(runner_, pagescript::scripts::tables(), pagescript::ParseTablesAnswer);
}

platform::PageRead<long long> WxDocument::memberRowCount() {
    return readWith(runner_, pagescript::scripts::memberRowCount(), pagescript::ParseIntegerAnswer);
}

} // namespace sorvane::wx
