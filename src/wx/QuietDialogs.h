#pragma once

#include <memory>

typedef struct _WebKitWebView WebKitWebView;

namespace sorvane::wx {

// While *silent is true, the web view opens none of its script dialogs
// (alert, confirm, prompt, leave-page question) and no print dialog: alert is
// taken as read, confirm answers no, prompt answers null, leaving a page is
// allowed, printing does not happen. The flag is shared so that it outlives
// neither side; the connection keeps its own reference.
void installQuietDialogs(WebKitWebView* view, std::shared_ptr<const bool> silent);

} // namespace sorvane::wx
