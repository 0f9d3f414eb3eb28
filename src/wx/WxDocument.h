#pragma once

#include "platform/Browser.h"

namespace sorvane::wx {

class ScriptRunner;

// The document of the web view, read through the page scripts. Every read
// is one script round trip and lets events run while it waits (see
// ScriptRunner); its raw answer goes to the program's answer parser.
class WxDocument final : public platform::IDocument {
public:
    explicit WxDocument(ScriptRunner& runner) : runner_(runner) {}

    platform::PageRead<std::string> elementText(const std::string& id) override;
    platform::PageRead<std::string> bodyText() override;
    platform::PageRead<long long> scrollHeight() override;
    bool scrollWindowTo(long long x, long long y) override;
    platform::PageRead<platform::TablesSnapshot> tables() override;
    platform::PageRead<long long> memberRowCount() override;

private:
    ScriptRunner& runner_;
};

} // namespace sorvane::wx
