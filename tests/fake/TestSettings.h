// The settings the tests build the window with: plain literals, so a test
// compares with the text it expects, not with the build's configuration.
#pragma once

#include "common/ProgramSettings.h"

namespace sorvane::fake {

inline common::ProgramSettings testSettings() {
    common::ProgramSettings s;
    s.groupPageUrl = "https://qun.qq.com/member.html";
    s.mailDomain = "qq.com";
    s.maker.contactPage = "https://sorvane.example/contact.html";
    s.maker.subscribePage = "https://lists.sorvane.example/subscribe";
    s.maker.softwarePage = "https://sorvane.example/software.html";
    s.maker.website = "https://sorvane.example/";
    s.maker.siteAddress = "www.sorvane.example";
    s.version = {8, 5, 0};
    return s;
}

} // namespace sorvane::fake
