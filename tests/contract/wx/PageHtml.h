// The contract's page as an HTML file for the web view. No white space
// between the tags: the texts read back are the page's texts and nothing
// else. A cell marked unreadable gets a text getter that throws.
#pragma once

#include "contract/Page.h"

#include <string>

namespace sorvane::contract {

std::string pageHtml(const Page& page);

} // namespace sorvane::contract
