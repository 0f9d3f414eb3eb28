#pragma once

#include "platform/Browser.h"

namespace sorvane::platform::wx {

class ScriptRunner;

// The document of the web view, read through the page scripts. Every read
// is one script round trip and lets events run while it waits.
class WxDocument final : public IDocument {
public:
    explicit WxDocument(ScriptRunner& runner) : runner_(runner) {}

    std::optional<std::string> elementText(const std::string& id) override;
    std::optional<std::string> bodyText() override;
    std::optional<long long> scrollHeight() override;
    bool scrollWindowTo(long long x, long long y) override;
    std::optional<TablesSnapshot> tables() override;
    std::optional<long long> tableRowCount() override;

private:
    ScriptRunner& runner_;
};

} // namespace sorvane::platform::wx
